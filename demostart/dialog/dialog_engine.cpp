/*
 * Serves the colours, settings, end key and schemes from one shared engine, created by whichever
 * accessor first finds the slot empty, so clearing the slot resets them together.
 */
#include <memory>

#include "dialog.h"
#include "dialog_state.h"
#include "toolkit.h"

namespace dos {

DialogEngine& dialogEngine() {
  std::shared_ptr<DialogEngine>& engine = dialogEngineSlot();
  if (!engine) engine = std::make_shared<DialogEngine>();
  return *engine;
}

DialogColors& dialogColors() { return dialogEngine().colors; }

DialogSettings& dialogSettings() { return dialogEngine().settings; }

KeyCode dlgEndKey() { return dialogEngine().endKey; }

void dlgColorScheme(int n) { dialogEngine().schemes.load(n, dialogEngine().colors); }

}  // namespace dos
