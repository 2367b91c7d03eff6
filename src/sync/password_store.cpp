#include <libsecret/secret.h>
// glib first: Qt's keywords would clash with its headers.
#include "sync/password_store.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include "platform/secret_memory.h"

namespace pw {
namespace {

const SecretSchema* Schema() {
  static const SecretSchema schema = {"org.paperwisp.Sync",
                                      SECRET_SCHEMA_NONE,
                                      {{"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

QString TakeError(GError* error) {
  const QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
  if (error) g_error_free(error);
  return text;
}

}  // namespace

PasswordStore::PasswordStore(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

bool PasswordStore::HasSecretService() const {
  return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

QString PasswordStore::FallbackPath() const {
  return QDir(dataFolder_).filePath(kFallbackFileName);
}

bool PasswordStore::Save(const QString& server, const QString& user, const QString& password,
                         bool* inFile, QString* error) const {
  platform::KeepProcessOutOfCoreDumps();
  *inFile = false;
  if (HasSecretService()) {
    GError* failure = nullptr;
    const QByteArray label = ("Paperwisp sync: " + user + " at " + server).toUtf8();
    QByteArray secret = password.toUtf8();
    const bool stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT,
                                                   label.constData(), secret.constData(), nullptr,
                                                   &failure, "server", server.toUtf8().constData(),
                                                   "user", user.toUtf8().constData(), nullptr);
    platform::WipeBytes(secret.data(), secret.size());
    if (stored) {
      QFile::remove(FallbackPath());
      return true;
    }
    // A bus without a keyring: the file below.
    TakeError(failure);
  }
  *inFile = true;
  // Made anew with owner-only rights, so it is never readable by others,
  // not even for a moment.
  QFile::remove(FallbackPath());
  QFile file(FallbackPath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    *error = file.errorString();
    return false;
  }
  QByteArray line = (server + '\n' + user + '\n' + password + '\n').toUtf8();
  const bool written = file.write(line) == line.size() && file.flush();
  platform::WipeBytes(line.data(), line.size());
  if (!written) {
    *error = file.errorString();
    file.close();
    QFile::remove(FallbackPath());
    return false;
  }
  return true;
}

void PasswordStore::Wipe(QString& password) {
  // Only a text held once is wiped in place: a shared or static one is not
  // this caller's alone.
  if (password.isDetached()) platform::WipeBytes(password.data(), password.size() * sizeof(QChar));
  password.clear();
}

std::optional<QString> PasswordStore::Load(const QString& server, const QString& user) const {
  platform::KeepProcessOutOfCoreDumps();
  if (HasSecretService()) {
    GError* failure = nullptr;
    gchar* password = secret_password_lookup_sync(Schema(), nullptr, &failure, "server",
                                                  server.toUtf8().constData(), "user",
                                                  user.toUtf8().constData(), nullptr);
    if (failure) g_error_free(failure);
    if (password) {
      const QString result = QString::fromUtf8(password);
      secret_password_free(password);
      return result;
    }
  }
  QFile file(FallbackPath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  QString text = QString::fromUtf8(bytes);
  platform::WipeBytes(bytes.data(), bytes.size());
  QStringList lines = text.split('\n');
  Wipe(text);
  std::optional<QString> password;
  if (lines.size() >= 3 && lines[0] == server && lines[1] == user)
    password = QString(lines[2].constData(), lines[2].size());
  for (QString& line : lines) Wipe(line);
  return password;
}

}  // namespace pw
