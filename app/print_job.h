// Printing the display: the print dialog on the default printer (landscape, Letter), its page
// range preset from and stored back into the settings, and the job that renders page 1 and page 2
// through the page painter. Printing to a PDF file is offered by the same dialog, and is also what
// the headless `--pdf` mode uses.
#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace altiq {

struct ProgramState;
struct Settings;

// Letter paper in landscape (drawn within the printable area), the page range 1 to 2 preset from the
// settings' two page flags.
void preparePrinter(QPrinter& printer, const Settings& settings);

// The page flags from the range the user chose: all pages print both, otherwise page 1 prints
// when the range starts at 1 and page 2 when it ends at 2.
void storePageChoice(const QPrinter& printer, Settings& settings);

// Renders the job onto the printer with the wait cursor shown; the painter names the job
// "Altiq<n>" from the state's job counter, prints the pages the settings ask for (showing the
// flight in its run control's state) and paints no window while it runs. Returns the job's name.
QString renderPrintJob(QPrinter& printer, ProgramState& state);

// The Print command: the dialog, then the job. A cancelled dialog prints nothing and changes no
// setting. `configure` (tests) may adjust the printer, for example to print into a PDF file,
// before the dialog opens. Returns the job's name, empty when nothing was printed.
QString printWithDialog(QWidget* parent, ProgramState& state,
                        const std::function<void(QPrinter&)>& configure = {});

}  // namespace altiq
