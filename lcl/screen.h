// The screen object: facts about the display the application runs on.
#pragma once

class TScreen {
 public:
  // Dots per inch of the X server (its Xft.dpi setting when there is one).
  int PixelsPerInch() const;
  // Tests may fix the resolution; 0 returns to the server's value.
  void SetPixelsPerInch(int dpi) { FOverride = dpi; }

 private:
  int FOverride = 0;
};

extern TScreen* Screen;
