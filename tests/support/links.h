#pragma once

#include <stdexcept>
#include <string>

namespace logger::testing {

// The links that the tests lay out. A junction is a Windows folder link.
enum class LinkKind { folder_link, file_link, junction };

// Thrown when the platform makes no link of the kind asked; what() says what it refused, for
// the test to skip with.
struct LinkNotMade : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes a link of the kind at the path `link`, pointing to the absolute path `target`, and checks
// that it is there as a link.
void make_link(LinkKind kind, const std::string& target, const std::string& link);

// A link to a folder for the tests where a link must be refused and left alone. Where make_link
// cannot make one under Wine, which makes no Windows links, the host makes it instead; Wine shows
// such a link as a folder reparse point but cannot remove it as a link, so the host removes it
// again when this goes (declare it after the TempFolder that holds it). Throws LinkNotMade.
class HostFolderLink {
  public:
    HostFolderLink(const std::string& target, const std::string& link);
    ~HostFolderLink();
    HostFolderLink(const HostFolderLink&) = delete;
    HostFolderLink& operator=(const HostFolderLink&) = delete;

  private:
    std::string made_on_host_; // the link, when the host made it
};

// Whether a link (on Windows, any reparse point) is at the path itself, not followed.
bool is_link(const std::string& path);

// Whether anything is at the path itself, a link not followed.
bool is_there(const std::string& path);

} // namespace logger::testing
