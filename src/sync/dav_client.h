// HTTP for WebDAV over Qt Network, one request at a time: basic
// authentication, manual redirects (PROPFIND and REPORT keep their verb),
// a time limit and a size limit on every answer. Waits in a local event
// loop that also takes user input, so the windows keep answering while a
// slow server thinks; Stop() ends the wait at once, for the program's end.
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>

namespace pw {

struct DavReply {
  int status = 0;  // HTTP status; 0 when no answer came
  QByteArray body;
  QString etag;
  QUrl url;       // where the answer came from, after redirects
  QString error;  // transport failure, time-out or oversized answer
  bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
};

using DavHeaders = QList<QPair<QByteArray, QByteArray>>;

class DavClient {
 public:
  static constexpr qint64 kMaxAnswerBytes = 64 * 1024 * 1024;

  DavClient(const QString& user, const QString& password, int timeoutMs = 30000);
  ~DavClient();
  DavClient(const DavClient&) = delete;
  DavClient& operator=(const DavClient&) = delete;

  DavReply Send(const QByteArray& verb, const QUrl& url, const QByteArray& body = {},
                const DavHeaders& headers = {});
  // Aborts the request under way; this and every later Send fail.
  void Stop();

 private:
  DavReply SendOnce(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                    const DavHeaders& headers);

  QNetworkAccessManager network_;
  QByteArray authorization_;
  int timeoutMs_;
  QNetworkReply* pending_ = nullptr;
  bool stopped_ = false;
};

}  // namespace pw
