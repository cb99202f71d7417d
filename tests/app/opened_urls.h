#pragma once

#include <QObject>
#include <QUrl>

#include <vector>

namespace logger::testing {

// What the window asked the desktop to open, in place of the desktop:
//   OpenedUrls opened;
//   QDesktopServices::setUrlHandler("file", &opened, "open");
class OpenedUrls : public QObject {
    Q_OBJECT

  public slots:
    void open(const QUrl& url) { urls.push_back(url); }

  public:
    std::vector<QUrl> urls;
};

} // namespace logger::testing
