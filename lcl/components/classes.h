// Objects, components and ownership.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject {
 public:
  virtual ~TObject() = default;
  // The most derived class's name without namespaces ("TForm").
  std::string ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

using TComponentState = uint32_t;
constexpr TComponentState csLoading = 1u << 0;
constexpr TComponentState csDestroying = 1u << 1;

// Says whether a component still exists. A handler may free the component
// whose event it handles; code that runs on after a handler asks first.
class TLiveness {
 public:
  TLiveness() = default;
  explicit TLiveness(std::weak_ptr<void> token) : FToken(std::move(token)) {}
  bool Alive() const { return !FToken.expired(); }
  explicit operator bool() const { return Alive(); }

 private:
  std::weak_ptr<void> FToken;
};

// A component is freed by its owner; it frees the components it owns,
// last created first, when it is destroyed.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& n) { FName = n; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int i) const { return FComponents.at(i); }
  TComponent* FindComponent(const std::string& name) const;

  TComponentState ComponentState() const { return FComponentState; }
  bool IsLoading() const { return (FComponentState & csLoading) != 0; }
  bool IsDestroying() const { return (FComponentState & csDestroying) != 0; }
  void SetLoading(bool on);
  // Runs once a stored design has been read into the component.
  virtual void Loaded();

  // Cleared as soon as the component's destruction starts.
  TLiveness Liveness() const { return TLiveness(FAlive); }

  int Tag = 0;

 protected:
  // Destructors of derived classes call this first so that owned components
  // go while the derived part is still intact.
  void DestroyComponents();

 private:
  void InsertComponent(TComponent* c) { FComponents.push_back(c); }
  void RemoveComponent(TComponent* c);

  std::shared_ptr<void> FAlive = std::make_shared<char>(0);
  TComponent* FOwner;
  std::string FName;
  std::vector<TComponent*> FComponents;
  TComponentState FComponentState = 0;
};
