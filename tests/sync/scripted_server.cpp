#include "sync/scripted_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace pw::test {

ScriptedServer::ScriptedServer(Answer answer) : answer_(std::move(answer)) {
  server_.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&server_, &QTcpServer::newConnection, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QUrl ScriptedServer::Collection() const {
  return QUrl(QString("http://127.0.0.1:%1/ann/notes/").arg(server_.serverPort()));
}

void ScriptedServer::Serve(QTcpSocket* socket) {
  QByteArray& request = pending_[socket];
  request += socket->readAll();
  const qsizetype headerEnd = request.indexOf("\r\n\r\n");
  if (headerEnd < 0) return;
  const qsizetype lengthAt = request.toLower().indexOf("content-length:");
  const int length =
      lengthAt < 0 ? 0
                   : request.mid(lengthAt + 15, request.indexOf("\r\n", lengthAt) - lengthAt - 15)
                         .trimmed()
                         .toInt();
  if (request.size() < headerEnd + 4 + length) return;
  const QByteArray verb = request.left(request.indexOf(' '));
  pending_.erase(socket);
  ++requests_;
  AnswerWhenLet(socket, verb);
}

void ScriptedServer::AnswerWhenLet(QTcpSocket* socket, const QByteArray& verb) {
  if (hold_ && hold_()) {
    QTimer::singleShot(50, socket, [this, socket, verb] { AnswerWhenLet(socket, verb); });
    return;
  }
  socket->write(answer_(verb));
  socket->disconnectFromHost();
}

QByteArray Http(int status, const QByteArray& body) {
  return "HTTP/1.1 " + QByteArray::number(status) +
         " X\r\nContent-Type: application/xml\r\nContent-Length: " +
         QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace pw::test
