// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry of the Windows program: the main window over the command line, the loop.
#include <windows.h>

#include "platform/Geheugen.h"
#include "wVerwantis.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int hoe) {
    verwantis::BereidGeheugenVoor();
    try {
        verwantis::TfrmVerwantis venster;
        // The arguments as the bytes the core opens files by; a file dropped on the program's
        // icon arrives here too.
        venster.Argumenten = verwantis::ArgumentenUit(GetCommandLineW());
        venster.Toon(hoe);
        MSG bericht;
        while (GetMessageW(&bericht, nullptr, 0, 0) > 0) {
            if (!venster.VerwerkBericht(bericht)) {
                TranslateMessage(&bericht);
                DispatchMessageW(&bericht);
            }
        }
        return static_cast<int>(bericht.wParam);
    } catch (const std::exception& fout) {
        MessageBoxW(nullptr, verwantis::Breed(fout.what()).c_str(), L"Verwantis",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
}
