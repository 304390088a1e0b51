// Accelerator marks in captions: "&" before the accelerator letter, "&&" for
// a literal ampersand.
#pragma once
#include <string>

// "&&" becomes "&", the first single "&" becomes `firstMark`, every later
// single "&" is dropped; everything else passes unchanged.
std::string ReplaceAccelerators(const std::string& caption, const std::string& firstMark);

// Caption without accelerator marks: a single "&" is dropped, "&&" becomes "&".
inline std::string DeleteAmpersands(const std::string& caption) { return ReplaceAccelerators(caption, ""); }
