/*
 * Checks the sqlite wrapper directly: a failed call returns a Status holding sqlite's own result
 * code and message, bound values are never run as SQL, a Transaction left without commit rolls
 * back when it goes out of scope, and a read-only connection refuses writes.
 */
#include "extras/Sqlite.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vantrel::sqlite {
namespace {

TEST(SqliteTest, ErrorsCarrySqlitesOwnCodeAndMessage) {
    QTemporaryDir folder;
    Database db;
    // A read-only open of a file that does not exist fails with SQLITE_CANTOPEN and leaves the
    // Database closed.
    const Status missing = db.open(folder.filePath("none.db"), Database::Mode::ReadOnly);
    EXPECT_EQ(missing.code, SQLITE_CANTOPEN);
    EXPECT_FALSE(db.isOpen());

    // Memory mode needs no path.
    ASSERT_TRUE(db.open(QString(), Database::Mode::Memory).ok());
    const Status syntax = db.exec("CREATE TABLEX t (a)");
    EXPECT_EQ(syntax.code, SQLITE_ERROR);
    EXPECT_TRUE(syntax.message.contains("syntax error")) << syntax.message.toStdString();

    ASSERT_TRUE(db.exec("CREATE TABLE t (a TEXT NOT NULL UNIQUE)").ok());
    Statement insert;
    ASSERT_TRUE(db.prepare("INSERT INTO t (a) VALUES (?)", insert).ok());
    // A value holding SQL is only ever a value.
    ASSERT_TRUE(insert.bind(1, QStringLiteral("x'); DROP TABLE t; --")).ok());
    ASSERT_TRUE(insert.run().ok());
    // The statement is bound again before each run; the same value twice breaks UNIQUE, and NULL
    // breaks NOT NULL.
    ASSERT_TRUE(insert.bind(1, QStringLiteral("x'); DROP TABLE t; --")).ok());
    const Status twice = insert.run();
    EXPECT_EQ(twice.code, SQLITE_CONSTRAINT);
    EXPECT_TRUE(twice.message.contains("UNIQUE")) << twice.message.toStdString();
    ASSERT_TRUE(insert.bindNull(1).ok());
    EXPECT_EQ(insert.run().code, SQLITE_CONSTRAINT);

    QString text;
    // Only the first insert took effect, so the single row holds the literal text.
    ASSERT_TRUE(db.queryText("SELECT a FROM t", text).ok());
    EXPECT_EQ(text, QStringLiteral("x'); DROP TABLE t; --"));
}

TEST(SqliteTest, TransactionRollsBackUnlessCommitted) {
    Database db;
    ASSERT_TRUE(db.open(QString(), Database::Mode::Memory).ok());
    ASSERT_TRUE(db.exec("CREATE TABLE t (a INTEGER)").ok());
    {
        // The transaction is destroyed at the end of the scope without a commit, so the insert is
        // undone and the count stays 0.
        Transaction transaction(db);
        ASSERT_TRUE(transaction.begin().ok());
        ASSERT_TRUE(db.exec("INSERT INTO t VALUES (1)").ok());
    }
    qint64 count = -1;
    ASSERT_TRUE(db.queryInt("SELECT count(*) FROM t", count).ok());
    EXPECT_EQ(count, 0);
    {
        Transaction transaction(db);
        ASSERT_TRUE(transaction.begin().ok());
        ASSERT_TRUE(db.exec("INSERT INTO t VALUES (1)").ok());
        ASSERT_TRUE(transaction.commit().ok());
    }
    ASSERT_TRUE(db.queryInt("SELECT count(*) FROM t", count).ok());
    EXPECT_EQ(count, 1);
}

TEST(SqliteTest, ReadOnlyConnectionRefusesWrites) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a.db");
    {
        Database db;
        ASSERT_TRUE(db.open(path, Database::Mode::Create).ok());
        ASSERT_TRUE(db.exec("CREATE TABLE t (a)").ok());
    }
    Database db;
    ASSERT_TRUE(db.open(path, Database::Mode::ReadOnly).ok());
    EXPECT_EQ(db.exec("INSERT INTO t VALUES (1)").code, SQLITE_READONLY);
}

} // namespace
} // namespace vantrel::sqlite
