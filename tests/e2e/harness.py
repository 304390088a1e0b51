"""Every part of the end-to-end harness in one namespace, for the test files
(`import harness as h`). Each part is its own module:

  checks     waiting and assertions
  toolkits   the programs under test and where their toolkits differ (TOOLKITS)
  processes  starting and stopping programs, their stderr faults, the watchdog
  xserver    the X connection, top-level windows and their properties
  xinput     real input through XTEST (xdotool)
  atspi      read-back through the accessibility bus
  wayland    a headless Wayland compositor
  pixels     screenshots, pictures and pixel reads
  cases      the program under test as one object, test cases and the runner

Everything works through the channels a user and a screen reader have. Run
inside scripts/with-display.sh, which provides DISPLAY, a D-Bus session and
an accessibility bus that starts on demand.
"""

from checks import *  # noqa: F401,F403
from toolkits import *  # noqa: F401,F403
from processes import *  # noqa: F401,F403
from xserver import *  # noqa: F401,F403
from xinput import *  # noqa: F401,F403
from atspi import *  # noqa: F401,F403
from wayland import *  # noqa: F401,F403
from pixels import *  # noqa: F401,F403
from cases import *  # noqa: F401,F403
# For the tests that catch a bus error or read a picture file themselves.
from gi.repository import GdkPixbuf, GLib  # noqa: F401,E402
