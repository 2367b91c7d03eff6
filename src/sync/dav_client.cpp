#include "sync/dav_client.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "platform/secret_memory.h"

namespace pw {
namespace {

constexpr int kMaxRedirects = 5;

const QString kStopped = QStringLiteral("the sync was stopped");

}  // namespace

DavClient::DavClient(const QString& user, const QString& password, int timeoutMs)
    : timeoutMs_(timeoutMs) {
  network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  // Every copy of the password made here is wiped; the header is wiped with
  // the client.
  QByteArray secret = password.toUtf8();
  QByteArray credentials = user.toUtf8();
  credentials.reserve(credentials.size() + 1 + secret.size());
  credentials += ':';
  credentials += secret;
  platform::WipeBytes(secret.data(), secret.size());
  QByteArray encoded = credentials.toBase64();
  platform::WipeBytes(credentials.data(), credentials.size());
  authorization_.reserve(6 + encoded.size());
  authorization_ = "Basic ";
  authorization_ += encoded;
  platform::WipeBytes(encoded.data(), encoded.size());
}

DavClient::~DavClient() {
  platform::WipeBytes(authorization_.data(), authorization_.size());
}

DavReply DavClient::Send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                         const DavHeaders& headers) {
  QUrl target = url;
  for (int hop = 0;; ++hop) {
    DavReply reply = SendOnce(verb, target, body, headers);
    const bool redirect =
        reply.status == 301 || reply.status == 302 || reply.status == 307 || reply.status == 308;
    if (!redirect || hop == kMaxRedirects) return reply;
    target = reply.url;
  }
}

void DavClient::Stop() {
  stopped_ = true;
  if (pending_) pending_->abort();
}

DavReply DavClient::SendOnce(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                             const DavHeaders& headers) {
  DavReply result;
  if (stopped_) {
    result.error = kStopped;
    return result;
  }
  QNetworkRequest request(url);
  request.setRawHeader("Authorization", authorization_);
  request.setRawHeader("User-Agent", "Paperwisp");
  if (!body.isEmpty()) {
    const bool calendar = verb == "PUT";
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      calendar ? "text/calendar; charset=utf-8" : "application/xml; charset=utf-8");
  }
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  request.setTransferTimeout(timeoutMs_);

  QNetworkReply* reply = network_.sendCustomRequest(request, verb, body);
  pending_ = reply;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
    result.error = QStringLiteral("the server did not answer in time");
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
    if (reply->bytesAvailable() + result.body.size() > kMaxAnswerBytes) {
      result.error = QStringLiteral("the server's answer is too large");
      reply->abort();
      return;
    }
    result.body += reply->readAll();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  deadline.start(timeoutMs_);
  loop.exec();
  pending_ = nullptr;

  if (stopped_) result.error = kStopped;
  if (result.error.isEmpty()) result.body += reply->readAll();
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.etag = QString::fromUtf8(reply->rawHeader("ETag"));
  result.url = url.resolved(reply->header(QNetworkRequest::LocationHeader).toUrl());
  if (result.error.isEmpty() && result.status == 0) result.error = reply->errorString();
  reply->deleteLater();
  return result;
}

}  // namespace pw
