// What is particular to the SQL backends: files that are not databases,
// read-only access, awkward identifiers, and PostgreSQL schemas, URLs and
// integer columns.
#include "DataFixtures.h"
#include "common/TestSupport.h"
#include "document/TKVSession.h"
#include "document/TKVSqlDataSet.h"
#include "document/TKVTable.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

using namespace DataFixtures;

namespace {
QStringList Column(const QString& Db, const QString& Table, const QString& Filter, const QString& Field)
{
    TKVTable t;
    t.DatabaseName = Db;
    t.TableName = Table;
    t.Filter = Filter;
    t.Filtered = true;
    t.Open();
    QStringList values;
    for (int n = t.RecordCount(); n > 0; --n) {
        values << t.FieldByName(Field)->AsString();
        t.Next();
    }
    return values;
}

// A table and a column whose names need quoting: blanks, double quotes, a
// question mark and an apostrophe.
QStringList AwkwardStatements()
{
    return {QStringLiteral("CREATE TABLE \"odd \"\"name\"\"\" (\"a\"\"b\" integer, \"c d\" text, \"it's\" text)"),
            QStringLiteral("INSERT INTO \"odd \"\"name\"\"\" VALUES (1, 'one', 'x'), (2, 'two', 'y')")};
}

TEST(Sql, QuotesIdentifiersAsDelimitedIdentifiers)
{
    EXPECT_EQ(TKVSqlDataSet::QuoteIdentifier(QStringLiteral("NAME")), QStringLiteral("\"NAME\""));
    EXPECT_EQ(TKVSqlDataSet::QuoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(TKVSqlDataSet::QuoteIdentifier(QStringLiteral("\"x\"")), QStringLiteral("\"\"\"x\"\"\""));
    EXPECT_EQ(TKVSqlDataSet::QuoteIdentifier(QStringLiteral("s.t")), QStringLiteral("\"s.t\""));
}

TEST(Sqlite, OpensReadOnlyAndNeverCreatesOrChangesTheFile)
{
    const QString dir = TestSupport::TempDir();
    const QString db = MakeSqliteCustomers(dir);
    const QByteArray before = QCryptographicHash::hash(TestSupport::ReadFile(db), QCryptographicHash::Sha256);
    Column(db, QStringLiteral("clientes"), QStringLiteral("([CITY] = 'Lyon')"), QStringLiteral("NAME"));
    EXPECT_EQ(QCryptographicHash::hash(TestSupport::ReadFile(db), QCryptographicHash::Sha256), before);

    TKVTable t;
    t.DatabaseName = dir + QStringLiteral("/missing.db");
    t.TableName = QStringLiteral("clientes");
    EXPECT_THROW(t.Open(), EDBError);
    EXPECT_FALSE(QFile::exists(t.DatabaseName));

    TestSupport::WriteFile(dir + QStringLiteral("/notes.txt"), "this is not a database\n");
    t.DatabaseName = dir + QStringLiteral("/notes.txt");
    EXPECT_THROW(t.Open(), EDBError);
    EXPECT_THROW(TKVSession::GetTableNames(t.DatabaseName), EDBError);
}

TEST(Sqlite, AwkwardNamesViewsAndSystemTables)
{
    const QString db = TestSupport::TempDir() + QStringLiteral("/odd.db");
    ExecSqlite(db, AwkwardStatements() + QStringList{
                       QStringLiteral("CREATE TABLE seq (id INTEGER PRIMARY KEY AUTOINCREMENT, v BOOL, big BIGINT)"),
                       QStringLiteral("INSERT INTO seq (v, big) VALUES (1, 5), (0, 6)"),
                       QStringLiteral("CREATE VIEW trues AS SELECT id FROM seq WHERE v")});
    EXPECT_EQ(TKVSession::GetTableNames(db),
              (QStringList{QStringLiteral("odd \"name\""), QStringLiteral("seq"), QStringLiteral("trues")}));
    EXPECT_TRUE(TKVSession::GetTableNames(db, QString(), true, true).contains(QStringLiteral("sqlite_sequence")));
    EXPECT_EQ(Column(db, QStringLiteral("odd \"name\""), QStringLiteral("([a\"b] >= 2)"), QStringLiteral("c d")),
              QStringList{QStringLiteral("two")});
    EXPECT_EQ(Column(db, QStringLiteral("odd \"name\""), QStringLiteral("([it's] = 'x')"), QStringLiteral("a\"b")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Column(db, QStringLiteral("trues"), QString(), QStringLiteral("id")), QStringList{QStringLiteral("1")});

    // Types as SQLite reads the declarations: BOOL is Boolean, BIGINT an
    // integer (its values quoted by the filter builder would compare as
    // text); the key is no flag, whatever its values.
    TKVTable t;
    t.DatabaseName = db;
    t.TableName = QStringLiteral("seq");
    t.Open();
    EXPECT_EQ(t.FieldByName(QStringLiteral("id"))->DataType, TKVFieldType::ftInteger);
    EXPECT_EQ(t.FieldByName(QStringLiteral("v"))->DataType, TKVFieldType::ftBoolean);
    EXPECT_EQ(t.FieldByName(QStringLiteral("big"))->DataType, TKVFieldType::ftInteger);
    EXPECT_TRUE(t.FieldByName(QStringLiteral("v"))->AsBoolean());
}

class Postgres : public ::testing::Test
{
protected:
    void SetUp() override { REQUIRE_POSTGRES(); }
    static QString Url() { return TPgServer::Instance().Url(QStringLiteral("kvlab_test")); }
};

TEST_F(Postgres, SchemasAwkwardNamesAndIntegerComparisons)
{
    const QString url = TPgServer::Instance().Url(QStringLiteral("kvlab_odd"));
    // A database of its own, so the customer database stays as the other
    // tests expect it.
    auto& pg = TPgServer::Instance();
    pg.Exec(QStringLiteral("postgres"), {QStringLiteral("DROP DATABASE IF EXISTS kvlab_odd"), QStringLiteral("CREATE DATABASE kvlab_odd")});
    pg.Exec(QStringLiteral("kvlab_odd"), CustomerStatements(true));
    pg.Exec(QStringLiteral("kvlab_odd"),
            AwkwardStatements() + QStringList{QStringLiteral("CREATE SCHEMA almacen"),
                                              QStringLiteral("CREATE TABLE almacen.stock (ref text, n integer, d date)"),
                                              QStringLiteral("INSERT INTO almacen.stock VALUES ('A', 2, '2024-03-01'), ('B', 3, '2024-04-01')"),
                                              QStringLiteral("CREATE VIEW scans AS SELECT current_setting('synchronize_seqscans') AS s")});
    EXPECT_EQ(TKVSession::GetTableNames(url),
              (QStringList{QStringLiteral("almacen.stock"), QStringLiteral("clientes"), QStringLiteral("odd \"name\""),
                           QStringLiteral("scans"), QStringLiteral("secret")}));
    EXPECT_TRUE(TKVSession::GetTableNames(url, QStringLiteral("pg_catalog.*"), true, true).contains(QStringLiteral("pg_catalog.pg_class")));
    // A large table read by several connections at once (the jobs of a run)
    // comes in the same order to each: no scan joins another half-way.
    EXPECT_EQ(Column(url, QStringLiteral("scans"), QString(), QStringLiteral("s")), QStringList{QStringLiteral("off")});
    EXPECT_EQ(Column(url, QStringLiteral("public.clientes"), QStringLiteral("([QTY] = 10)"), QStringLiteral("NAME")),
              QStringList{QStringLiteral("Carla")});
    EXPECT_EQ(Column(url, QStringLiteral("odd \"name\""), QStringLiteral("([it's] = 'y')"), QStringLiteral("c d")),
              QStringList{QStringLiteral("two")});
    // A fractional value against an integer column compares as a number,
    // not rounded to the column's type.
    EXPECT_TRUE(Column(url, QStringLiteral("almacen.stock"), QStringLiteral("([n] = 2.5)"), QStringLiteral("ref")).isEmpty());
    EXPECT_EQ(Column(url, QStringLiteral("almacen.stock"), QStringLiteral("([n] > 2.5)"), QStringLiteral("ref")),
              QStringList{QStringLiteral("B")});
    EXPECT_EQ(Column(url, QStringLiteral("almacen.stock"), QStringLiteral("([d] >= '2024-03-15')"), QStringLiteral("ref")),
              QStringList{QStringLiteral("B")});
    TKVTable t;
    t.DatabaseName = url;
    t.TableName = QStringLiteral("almacen.stock");
    t.Open();
    EXPECT_EQ(t.FieldByName(QStringLiteral("d"))->DataType, TKVFieldType::ftDate);
    EXPECT_EQ(t.FieldByName(QStringLiteral("d"))->AsString(), QStringLiteral("2024-03-01"));
    // A quoted value compares as text, also with a number column: no error
    // from the server, no record, as on the other backends.
    EXPECT_TRUE(Column(url, QStringLiteral("almacen.stock"), QStringLiteral("([n] = 'abc')"), QStringLiteral("ref")).isEmpty());
}

TEST_F(Postgres, AliasesUrlsAndUnreachableServers)
{
    TKVSession::AddAlias(QStringLiteral("Central"), Url() + QStringLiteral("?application_name=kvlab&sslmode=disable"));
    EXPECT_EQ(Column(QStringLiteral("central"), QStringLiteral("secret"), QString(), QStringLiteral("code")),
              QStringList{QStringLiteral("s3cr3t")});
    TKVSession::ClearAliases();

    TKVTable t;
    t.TableName = QStringLiteral("clientes");
    const QString refused[] = {
        QStringLiteral("postgresql://postgres:hunter2@127.0.0.1:1/kvlab_test"), // nothing listens on port 1
        Url() + QStringLiteral("?bad;key=1"),
        Url() + QStringLiteral("?options=-c%20search_path%3Dx"), // server settings are not taken from a label
        Url() + QStringLiteral("?service=other"),
        Url() + QStringLiteral("?timeout=0"), // a wait without end
        QStringLiteral("postgresql://[::1"),
    };
    for (const QString& url : refused) {
        SCOPED_TRACE(url.toStdString());
        t.DatabaseName = url;
        try {
            t.Open();
            ADD_FAILURE() << "opened";
        } catch (const EDBError& e) {
            EXPECT_FALSE(e.Message().contains(QStringLiteral("hunter2"))) << e.Message().toStdString();
        }
    }
    // The database of a label is only read.
    t.DatabaseName = Url();
    t.Open();
    EXPECT_EQ(TPgServer::Instance().Scalar(QStringLiteral("kvlab_test"), QStringLiteral("SELECT count(*) FROM secret")).toInt(), 1);
}
}
