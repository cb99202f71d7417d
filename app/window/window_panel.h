#pragma once

#include <QTextBrowser>

#include "base/text_panel.h"

namespace logger {

// The core's text panel over the form's text browser.
class WindowPanel final : public TextPanel {
  public:
    explicit WindowPanel(QTextBrowser& browser) : browser_(browser) {}
    void setPlainText(const std::string& text) override;
    void append(const std::string& text) override;

  private:
    QTextBrowser& browser_;
};

} // namespace logger
