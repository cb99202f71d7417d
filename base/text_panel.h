#pragma once

#include <string>
#include <utility>
#include <vector>

namespace logger {

// The window's text panel as the collection run sees it. The Qt window, the command-line
// program and the tests each provide one; the core never reaches a widget directly.
class TextPanel {
  public:
    virtual ~TextPanel() = default;
    // Replaces the whole text.
    virtual void setPlainText(const std::string& text) = 0;
    // Adds the text as a new paragraph at the end.
    virtual void append(const std::string& text) = 0;
    // Writes one line of the run's transcript to standard output (the console beside the
    // window), flushed so that it shows at once; the panel does not show it.
    virtual void print(const std::string& line);
};

// What one piece of work says, on the panel and on standard output, kept in order while it
// runs on a thread of its own, and given on when its turn comes: the run then says the same,
// in the same order, as if it had done the work there and then.
class KeptOutput : public TextPanel {
  public:
    void setPlainText(const std::string& text) override;
    void append(const std::string& text) override;
    void print(const std::string& line) override;

    // What was said, in its order, to the panel.
    void give_to(TextPanel& panel) const;

  private:
    enum class Kind { set_plain_text, append, print };
    std::vector<std::pair<Kind, std::string>> said_;
};

} // namespace logger
