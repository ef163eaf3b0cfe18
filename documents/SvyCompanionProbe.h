// The four questions a part document asks before it closes: is a companion program of the
// suite running. The module asks the probe set here; without one, the process and window
// tests of the system answer (the names in SvyCompanion.h).
#pragma once

class SvyCompanionProbe {
 public:
  virtual ~SvyCompanionProbe() = default;
  // the form editor: a module of some process has its full path
  virtual int IsFormEditorRunning();
  // the document CAD: the same test on its path in the product program folder
  virtual int IsDocCadRunning();
  // the 3D viewer: a top-level window with its title exists
  virtual int Is3DViewerRunning();
  // the companion CAD program: a process with its executable name exists
  virtual int IsCompanionCadRunning();
};

// The probe the documents ask (never null); SvySetCompanionProbe(nullptr) goes back to the
// system's tests. The caller keeps the probe it sets.
SvyCompanionProbe& SvyGetCompanionProbe();
void SvySetCompanionProbe(SvyCompanionProbe* pProbe);
