// Shows one message box, the dialog the program raises when it has to give
// up, so that tests can meet the dialog on its own.
//   show_message_box CAPTION TEXT [exclamation]
#include "dialogs/message_box.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CAPTION TEXT [exclamation]\n", argv[0]);
        return 2;
    }
    bool exclamation = argc > 3 && std::strcmp(argv[3], "exclamation") == 0;
    showMessageBox(argv[2], argv[1],
                   exclamation ? MessageIcon::Exclamation : MessageIcon::Information);
    std::puts("dismissed");
    return 0;
}
