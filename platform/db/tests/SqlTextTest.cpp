/*
 * Pins how sqltext turns a statement with named parameters into finished SQL text: where a
 * placeholder counts, how kinds of values become literals, and which mismatches between names and
 * parameters throw. The checks compare exact text and need no server.
 */
#include "platform/db/SqlText.h"

#include "platform/db/Currency.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(SqlText, PlaceholdersOutsideQuotesAndCommentsOnly)
{
    // Only a=:a and b=:B are replaced. Were the second colon of c::int read as a placeholder, the
    // call would throw, since no parameter is called int.
    QByteArray s = sqltext::expand(
        "select ':a', `x:a`, \"q:a\" /* :a */ from t where a=:a and b=:B -- :a\n and @v:=1 and c::int=1 # :a",
        {{"a", 5}, {"b", QStringLiteral("x")}});
    EXPECT_EQ(s, "select ':a', `x:a`, \"q:a\" /* :a */ from t where a=5 and b='x' -- :a\n and @v:=1 and c::int=1 # :a");
}

TEST(SqlText, LiteralsOfEveryKind)
{
    EXPECT_EQ(sqltext::literal(QVariant()), "NULL");
    EXPECT_EQ(sqltext::literal(true), "1");
    EXPECT_EQ(sqltext::literal(qlonglong(-7)), "-7");
    EXPECT_EQ(sqltext::literal(QVariant::fromValue(Currency::fromRaw(15))), "0.0015");
    EXPECT_EQ(sqltext::literal(QDate(2026, 12, 1)), "'2026-12-01'");
    // The explicit length keeps the leading zero byte, where a plain C string would end.
    EXPECT_EQ(sqltext::literal(QByteArray("\0\x01", 2)), "X'0001'");
    EXPECT_EQ(sqltext::literal(QVariantList{1, QStringLiteral("a'b")}), "1,'a\\'b'");
    // NULL keeps "in (:ids)" valid SQL for an empty list, and it matches no row.
    EXPECT_EQ(sqltext::literal(QVariantList{}), "NULL");
    EXPECT_EQ(sqltext::literal(QStringLiteral("a\\b'c\"\n")), "'a\\\\b\\'c\\\"\\n'");
}

TEST(SqlText, MissingOrUnusedParameterIsAProgrammingError)
{
    EXPECT_THROW(sqltext::expand("select :a", {}), std::invalid_argument);
    EXPECT_THROW(sqltext::expand("select 1", {{"a", 1}}), std::invalid_argument);
}

// A statement of many rows: names that begin alike, any case, and a repeated name keeping its first value,
// as with a handful of parameters.
TEST(SqlText, ManyParametersFoundByName)
{
    for (int total : {3, 40}) {
        Params p;
        QString sql = QStringLiteral("insert into t values ");
        QByteArray esperado = "insert into t values ";
        for (int i = 0; i < total; ++i) {
            p.push_back({QStringLiteral("v_%1").arg(i), i * 10});
            sql += QStringLiteral("%1(:V_%2)").arg(i ? QStringLiteral(",") : QString()).arg(i);
            esperado += (i ? "," : "") + QByteArray("(") + QByteArray::number(i * 10) + ")";
        }
        // The repeated v_1 must neither replace the first value, 10, nor throw as an unused
        // parameter.
        p.push_back({QStringLiteral("v_1"), 999});
        EXPECT_EQ(sqltext::expand(sql, p), esperado) << total;
        EXPECT_THROW(sqltext::expand(sql + QStringLiteral(", (:v_x)"), p), std::invalid_argument) << total;
    }
}
