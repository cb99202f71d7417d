#include "collect/output_naming.h"

#include <filesystem>
#include <stdexcept>

#include "base/file_error.h"
#include "base/folder_removal.h"

namespace logger {

void rethrow_naming_output(std::exception_ptr failure, const std::string& new_output,
                           const std::string& output) {
    const std::string written_in = "'" + new_output + "/";
    const std::string shown = "'" + without_closing_separators(output) + "/";
    // The message's own text of the path, not the error's path, which on Windows takes the
    // system's long form past 247 characters.
    try {
        std::rethrow_exception(failure);
    } catch (const FileError& e) {
        const std::string text = e.what();
        const std::size_t at = text.find(" " + written_in);
        const std::size_t end = at == std::string::npos ? at : text.find("': ", at);
        if (end == std::string::npos)
            throw;
        const std::size_t rest = at + 1 + written_in.size();
        throw FileError(text.substr(0, at), shown.substr(1) + text.substr(rest, end - rest),
                        text.substr(end + 3), e.code());
    } catch (const std::filesystem::filesystem_error&) {
        throw; // the standard library's own, whose paths it tells in its own way
    } catch (const std::runtime_error& e) {
        std::string text = e.what();
        for (std::size_t at = text.find(written_in); at != std::string::npos;
             at = text.find(written_in, at))
            text.replace(at, written_in.size(), shown);
        if (text == e.what())
            throw;
        throw std::runtime_error(text);
    }
}

} // namespace logger
