// A stand-in CalDAV server on 127.0.0.1 at a free port that answers each
// request with what the test's script returns for its verb, at once or
// once the test lets it.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <map>

class QTcpSocket;

namespace pw::test {

class ScriptedServer {
 public:
  using Answer = std::function<QByteArray(const QByteArray& verb)>;
  explicit ScriptedServer(Answer answer);

  QUrl Collection() const;
  // Answers wait while `hold` returns true, asked every 50 ms.
  void HoldWhile(std::function<bool()> hold) { hold_ = std::move(hold); }
  int Requests() const { return requests_; }

 private:
  void Serve(QTcpSocket* socket);
  void AnswerWhenLet(QTcpSocket* socket, const QByteArray& verb);

  QTcpServer server_;
  Answer answer_;
  std::function<bool()> hold_;
  std::map<QTcpSocket*, QByteArray> pending_;
  int requests_ = 0;
};

// A whole HTTP/1.1 answer that closes the connection.
QByteArray Http(int status, const QByteArray& body);

}  // namespace pw::test
