// Images compiled into the program, found by name.
#pragma once
#include <string>

typedef struct _GdkPixbuf GdkPixbuf;

// True when an embedded image of that name exists.
bool HasEmbeddedImage(const std::string& name);
// Decodes the named PNG image; throws EResNotFound when there is none.
// The caller owns the returned reference.
GdkPixbuf* LoadEmbeddedImage(const std::string& name);
