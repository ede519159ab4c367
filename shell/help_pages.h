// The help: an introduction, a menu of four topics and a page of fixed text
// for each; after a page and a key the menu comes back on the next topic.
#pragma once

namespace shell {

void help_menu();

}  // namespace shell
