// Whether the window program can open its window, decided before Qt tries (Qt aborts, or waits
// for ever, on a display it cannot use).
#pragma once

// Another platform chosen in QT_QPA_PLATFORM, or Wayland, is trusted as Qt will find it. An X
// display counts only when libxcb connects to it within a few seconds: a missing or refused
// server, a name libxcb cannot read, or a server that never answers all count as none.
bool DisplayAvailable();
