/*
 * Keeps designs in a map by class name and brackets the reading of one: TDesignReader sets the
 * form's loading flag, which new components inherit, and Finish clears it and calls Loaded.
 */
#include "lcl/components/formdesigns.h"

#include <map>

#include "lcl/components/forms.h"

namespace {
std::map<std::string, TFormDesign>& Designs() {
  static std::map<std::string, TFormDesign> designs;
  return designs;
}
}  // namespace

void RegisterFormDesign(const std::string& className, TFormDesign design) { Designs()[className] = std::move(design); }

void UnregisterAllFormDesigns() { Designs().clear(); }

const TFormDesign* FindFormDesign(const std::string& className) {
  auto it = Designs().find(className);
  return it == Designs().end() ? nullptr : &it->second;
}

TDesignReader::TDesignReader(TForm& form) : FForm(form) { FForm.SetLoading(true); }

TDesignReader::~TDesignReader() {
  // Without Finish, as when a design throws, only the form's flag is cleared; no Loaded runs.
  if (!FFinished) FForm.SetLoading(false);
}

void TDesignReader::Finish() {
  FFinished = true;
  FForm.SetLoading(false);
  for (int i = 0; i < FForm.ComponentCount(); ++i) {
    TComponent* c = FForm.Components(i);
    if (c->IsLoading()) c->Loaded();
  }
  FForm.Loaded();
}
