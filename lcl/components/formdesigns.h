// Stored designs of form classes, registered by class name.
#pragma once
#include <functional>
#include <string>

class TForm;

// Builds the components of a form and sets their stored properties in order.
using TFormDesign = std::function<void(TForm& form)>;

void RegisterFormDesign(const std::string& className, TFormDesign design);
// Forgets every design (library teardown).
void UnregisterAllFormDesigns();
// The design of a class, or null.
const TFormDesign* FindFormDesign(const std::string& className);

// Marks components created while reading a design as loading and tells each
// of them, in creation order, when reading has ended.
class TDesignReader {
 public:
  explicit TDesignReader(TForm& form);
  ~TDesignReader();
  TDesignReader(const TDesignReader&) = delete;
  TDesignReader& operator=(const TDesignReader&) = delete;
  // Call once every property has been set.
  void Finish();

 private:
  TForm& FForm;
  bool FFinished = false;
};
