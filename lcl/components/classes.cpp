/*
 * Builds the ownership tree: a component enters its owner's list when constructed, and on
 * destruction frees what it owns before leaving that list. New components inherit the owner's
 * loading flag, which Loaded clears. TLiveness tokens expire once destruction begins.
 */
#include "lcl/components/classes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

std::string TObject::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
  // Namespaces are not part of a class's name.
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (!FOwner) return;
  FOwner->InsertComponent(this);
  // Components created while their owner reads a design are part of it.
  if (FOwner->IsLoading()) FComponentState |= csLoading;
}

TComponent::~TComponent() {
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
  FComponentState |= csDestroying;
  // Expires the TLiveness tokens before the first owned component goes. When a derived destructor
  // has already called this, the base destructor's call finds an empty list.
  FAlive.reset();
  // The back is read afresh on each pass, since a deletion changes the list and would invalidate
  // an iterator.
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    delete last;  // removes itself from FComponents
  }
}

void TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find(FComponents.begin(), FComponents.end(), c);
  if (it != FComponents.end()) FComponents.erase(it);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* c : FComponents)
    if (c->Name() == name) return c;
  return nullptr;
}

void TComponent::SetLoading(bool on) {
  if (on)
    FComponentState |= csLoading;
  else
    FComponentState &= ~csLoading;
}

void TComponent::Loaded() { SetLoading(false); }
