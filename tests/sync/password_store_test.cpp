#include "sync/password_store.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace pw {
namespace {

TEST(PasswordStore, WithoutASecretServiceTheFileIsTheUsersAloneAndNamesItsServerAndUser) {
  const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  QTemporaryDir dir;
  PasswordStore store(dir.path());
  bool inFile = false;
  QString error;
  ASSERT_TRUE(store.Save("https://dav.example/", "ann", "pa ss\u00e9", &inFile, &error))
      << error.toStdString();
  EXPECT_TRUE(inFile);
  const QFileInfo file(dir.filePath(PasswordStore::kFallbackFileName));
  EXPECT_EQ(file.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::Permissions());
  EXPECT_EQ(store.Load("https://dav.example/", "ann"), QString("pa ss\u00e9"));
  EXPECT_EQ(store.Load("https://dav.example/", "bob"), std::nullopt);
  ASSERT_TRUE(store.Save("https://dav.example/", "ann", "new", &inFile, &error));
  EXPECT_EQ(store.Load("https://dav.example/", "ann"), QString("new"));
  if (!bus.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
}

// In a child of its own, so that the test starts from a dumpable process
// whatever ran before it: what PR_GET_DUMPABLE says after loading.
int DumpableAfterLoading(const QString& folder) {
  const pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    const bool loaded = PasswordStore(folder).Load("https://dav.example/", "ann").has_value();
    _exit(loaded ? prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) : 9);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status)
                                                                               : -1;
}

TEST(PasswordStore, AProcessThatLoadedAPasswordLeavesNoCoreDump) {
  const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  QTemporaryDir dir;
  bool inFile = false;
  QString error;
  ASSERT_TRUE(PasswordStore(dir.path()).Save("https://dav.example/", "ann", "pw", &inFile, &error));
  EXPECT_EQ(DumpableAfterLoading(dir.path()), 0);
  if (!bus.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", bus);

  // A text shared with another is cleared but not wiped under the other.
  QString shared = QString::fromUtf8("kept");
  const QString other = shared;
  PasswordStore::Wipe(shared);
  EXPECT_TRUE(shared.isEmpty());
  EXPECT_EQ(other, "kept");
}

}  // namespace
}  // namespace pw
