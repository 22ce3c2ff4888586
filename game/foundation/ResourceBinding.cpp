/*
 * Declares one global pointer per name in the six scope lists, fills a scope's globals from the
 * resource manager by name, and reports every global with its scope and kind. Each
 * VANTOREL_SCOPE_* list is expanded with four macros (image, strip, font, sound), so one list
 * drives declaring, binding and listing alike, and a name added to a list appears in all three. A
 * binder stores whatever the manager's getter returns when it runs, so LoadResources calls each
 * one right after its scope has loaded.
 */
#include "game/foundation/ResourceBinding.h"

#include "framework/res/ResManager.h"

#define VANTOREL_DEFINE_IMAGE(id) TImagePtr id;
#define VANTOREL_DEFINE_FONT(id) TFontPtr id;
#define VANTOREL_DEFINE_SOUND(id) TSoundPtr id;
// Strips are declared with the image macro because a strip is held as a plain image pointer. Only
// the listing tells the two kinds apart.
#define VANTOREL_DEFINE_SCOPE(SCOPE) \
  SCOPE(VANTOREL_DEFINE_IMAGE, VANTOREL_DEFINE_IMAGE, VANTOREL_DEFINE_FONT, VANTOREL_DEFINE_SOUND)
// Each expansion defines the globals of one scope. A name in two lists would be defined twice in
// this file and would not compile.
VANTOREL_DEFINE_SCOPE(VANTOREL_SCOPE_INIT)
VANTOREL_DEFINE_SCOPE(VANTOREL_SCOPE_SOUND)
VANTOREL_DEFINE_SCOPE(VANTOREL_SCOPE_MUSIC)
VANTOREL_DEFINE_SCOPE(VANTOREL_SCOPE_MAINMENU)
VANTOREL_DEFINE_SCOPE(VANTOREL_SCOPE_GAME)
VANTOREL_DEFINE_SCOPE(VANTOREL_SCOPE_GENERAL)

// Each global asks the resource manager with the getter of its kind.
#define VANTOREL_BIND_IMAGE(id) id = ResManager->GetImage(#id);
#define VANTOREL_BIND_FONT(id) id = ResManager->GetFont(#id);
#define VANTOREL_BIND_SOUND(id) id = ResManager->GetSound(#id);
#define VANTOREL_BINDER(name, SCOPE)                                                     \
  int name() {                                                                           \
    if (!ResManager) return 0;                                                           \
    SCOPE(VANTOREL_BIND_IMAGE, VANTOREL_BIND_IMAGE, VANTOREL_BIND_FONT, VANTOREL_BIND_SOUND) \
    return 0;                                                                            \
  }
VANTOREL_BINDER(ResExtractInitScope, VANTOREL_SCOPE_INIT)
VANTOREL_BINDER(ResExtractSoundScope, VANTOREL_SCOPE_SOUND)
VANTOREL_BINDER(ResExtractMusicScope, VANTOREL_SCOPE_MUSIC)
VANTOREL_BINDER(ResExtractMainMenuScope, VANTOREL_SCOPE_MAINMENU)
VANTOREL_BINDER(ResExtractGameScope, VANTOREL_SCOPE_GAME)
VANTOREL_BINDER(ResExtractGeneralScope, VANTOREL_SCOPE_GENERAL)

std::vector<ResourceHandle> ResourceHandles() {
  // Filled in list order: the scopes in the order below, and within a scope, the order of its
  // list.
  std::vector<ResourceHandle> handles;
// The last field says only whether a pointer is stored now. It is false before the scope's binder
// has run, when ResManager was null at that time, or when the getter found nothing.
#define VANTOREL_LIST_IMAGE(id) handles.push_back({scope, #id, "image", id != nullptr});
#define VANTOREL_LIST_STRIP(id) handles.push_back({scope, #id, "strip", id != nullptr});
#define VANTOREL_LIST_FONT(id) handles.push_back({scope, #id, "font", id != nullptr});
#define VANTOREL_LIST_SOUND(id) handles.push_back({scope, #id, "sound", id != nullptr});
// Each scope gets a block of its own, so the local `scope` can be declared again for the next one.
#define VANTOREL_LIST_SCOPE(name, SCOPE)                                                  \
  {                                                                                       \
    const char* scope = name;                                                             \
    SCOPE(VANTOREL_LIST_IMAGE, VANTOREL_LIST_STRIP, VANTOREL_LIST_FONT, VANTOREL_LIST_SOUND) \
  }
  // These strings are only the report's labels; the scope list each one is paired with decides the
  // entries.
  VANTOREL_LIST_SCOPE("Init", VANTOREL_SCOPE_INIT)
  VANTOREL_LIST_SCOPE("Sound", VANTOREL_SCOPE_SOUND)
  VANTOREL_LIST_SCOPE("Music", VANTOREL_SCOPE_MUSIC)
  VANTOREL_LIST_SCOPE("MainMenu", VANTOREL_SCOPE_MAINMENU)
  VANTOREL_LIST_SCOPE("Game", VANTOREL_SCOPE_GAME)
  VANTOREL_LIST_SCOPE("General", VANTOREL_SCOPE_GENERAL)
  return handles;
}
