// Compiled by the layer tests with the include directories of marbeta_menus:
// as menus' own sources see them (the layers menus names), and as a user of
// menus sees them (menus and what it names PUBLIC).
#if defined(PROBE_OWN_LAYERS)
#include "console/display.h"
#include "menus/panel.h"
#include "messages/message_line.h"
#elif defined(PROBE_HIGHER_LAYER)
#include "dialogs/file_menu.h"
#elif defined(PROBE_PRIVATE_LIBRARY)
#include "messages/message_line.h"
#endif
