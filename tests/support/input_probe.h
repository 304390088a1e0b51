// A custom control that logs each operation a toolkit layer reached with
// the user's input, as "down L 5,7 S" and the like: what every layer's input
// test reads back, whatever its toolkit's events.
#pragma once
#include <set>
#include <string>
#include <utility>

#include "lcl/customdrawn/customcontrol.h"

inline std::string ShiftText(TShiftState s) {
  std::string t;
  for (auto [flag, name] :
       {std::pair{ssShift, "S"}, {ssCtrl, "C"}, {ssAlt, "A"}, {ssLeft, "l"}, {ssMiddle, "m"}, {ssRight, "r"}})
    if (s & flag) t += name;
  return t.empty() ? "" : " " + t;
}

inline const char* ButtonText(TMouseButton b) {
  return b == TMouseButton::mbLeft ? "L" : b == TMouseButton::mbMiddle ? "M" : "R";
}

class TInputProbe : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::string Log;
  // The keys it keeps, whatever the modifiers: a layer obeys what the control says.
  std::set<uint16_t> Kept = {VK_SPACE, VK_RETURN};

 protected:
  void Add(const std::string& what) { Log += (Log.empty() ? "" : "; ") + what; }
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    Add("down " + std::string(ButtonText(b)) + " " + std::to_string(x) + "," + std::to_string(y) + ShiftText(s));
  }
  void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
    Add("up " + std::string(ButtonText(b)) + " " + std::to_string(x) + "," + std::to_string(y) + ShiftText(s));
  }
  void KeyDown(uint16_t& key, TShiftState s) override { Add("key " + std::to_string(key) + ShiftText(s)); }
  void KeyUp(uint16_t& key, TShiftState s) override { Add("keyup " + std::to_string(key) + ShiftText(s)); }
  bool KeepsKey(uint16_t key, TShiftState) const override { return Kept.contains(key); }
  void MouseEnter() override { Add("in"); }
  void MouseLeave() override { Add("out"); }
  void DoEnter() override { Add("focus"); }
  void DoExit() override { Add("blur"); }
};
