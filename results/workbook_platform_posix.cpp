/*
 * Switches the calling thread to a locale with "C" number formatting and back, so construction and
 * destruction must happen on the same thread.
 */
#include "results/workbook_platform.h"

#include <clocale>
#include <locale.h>

namespace logger {

struct ClassicNumbers::Saved {
    locale_t classic = static_cast<locale_t>(0);
    locale_t previous = static_cast<locale_t>(0);
};

ClassicNumbers::ClassicNumbers() : saved_(std::make_unique<Saved>()) {
    saved_->classic = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    if (saved_->classic != static_cast<locale_t>(0))
        saved_->previous = uselocale(saved_->classic);
}

ClassicNumbers::~ClassicNumbers() {
    if (saved_->classic == static_cast<locale_t>(0))
        return;
    // The previous locale goes back first, since a locale still in use must not be freed.
    uselocale(saved_->previous);
    freelocale(saved_->classic);
}

// Narrow names are the file system's own bytes here.
std::string library_path(const std::string& path) {
    return path;
}

} // namespace logger
