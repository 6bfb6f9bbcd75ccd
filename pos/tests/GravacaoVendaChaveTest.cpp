// The sale's header and key: the procedure finds the header by its key before a header of that number,
// and a sale is recorded under the key its coupon opened with.

#include "pos/GravacaoVenda.h"
#include "pos/tests/GravacaoVendaFixture.h"

#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using gravacaotest::GravacaoVendaTest;
using gravacaotest::kFilial;
using gravacaotest::kIp;

// The procedure finds the header by its key; a caller that numbered its header itself passes the
// number instead. When both exist (an unnumbered header with that key, and another header already
// carrying that number), the header of that key is the sale's; the other one is left as it was.
TEST_F(GravacaoVendaTest, ProcedureTakesTheHeaderByItsKeyBeforeOneOfThatNumber)
{
    struct Caso {
        const char* nome;
        bool comChave; // an unnumbered header whose key is the number passed
    };
    for (const Caso& caso : {Caso{"by number", false}, Caso{"by key", true}}) {
        SCOPED_TRACE(caso.nome);
        SetUp();
        Connection& c = testkit::db();
        item(c, kIp, 1, QStringLiteral("B2"), QStringLiteral("5"), QStringLiteral("2.00"), QStringLiteral("10.00"));
        pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("10.00"));
        c.exec(QStringLiteral("insert into contdocs (inc, documento, ip, codigofilial, totalbruto, total, operador, "
                              "concluido) values (5, 40, :ip, '00001', 10, 10, 'ANA', 'N')"),
               {{QStringLiteral("ip"), kIp}});
        if (caso.comChave)
            c.exec(QStringLiteral("insert into contdocs (inc, documento, ip, codigofilial, totalbruto, total, "
                                  "operador, concluido) values (40, 0, :ip, '00001', 10, 10, 'ANA', 'N')"),
                   {{QStringLiteral("ip"), kIp}});
        c.call(QStringLiteral("CALL FinalizarVenda('40', '00001', :ip, '0', 0, 0)"), {{QStringLiteral("ip"), kIp}});
        EXPECT_EQ(linhas(QStringLiteral("select inc, documento, concluido from contdocs order by inc")),
                  caso.comChave ? (QStringList{QStringLiteral("5 40 N"), QStringLiteral("40 40 S")})
                                : QStringList{QStringLiteral("5 40 S")});
        EXPECT_EQ(linhas(QStringLiteral("select documento, quantidade from venda")),
                  QStringList{QStringLiteral("40 5.000")});
        EXPECT_EQ(linhas(QStringLiteral("select quantidade from produtos where codigo='B2'")),
                  QStringList{QStringLiteral("45.00")});
    }
}

// The coupon opened with its key when item entry registered its first item: the payment screen takes
// that key, and the sale is recorded under it.
TEST_F(GravacaoVendaTest, SaleIsRecordedUnderTheKeyItsCouponOpenedWith)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("call RegistrarItemVenda(:ip, '00001', 'ANA', 'A1', 'A1', 2, 10, 5, 20, 1, 0, 0, '', '',"
                          " 'UN', 0, 0, '')"),
           {{QStringLiteral("ip"), kIp}});
    const QString chave =
        c.scalar(QStringLiteral("select chavevenda from vendascupom where id=:ip"), {{QStringLiteral("ip"), kIp}})
            .toString();
    ASSERT_EQ(chave.size(), 36);
    EXPECT_EQ(pos::chaveDaVenda(c, kIp), chave);
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("20.00"));
    const int doc = pos::gravarVenda(c, cabecalho("20.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QString());
    EXPECT_EQ(linhas(QStringLiteral("select documento, chavevenda from contdocs")),
              QStringList{QStringLiteral("%1 %2").arg(doc).arg(chave)});
    EXPECT_EQ(linhas(QStringLiteral("select coalesce(chavevenda, '-'), chavegravada, itens from vendascupom")),
              QStringList{QStringLiteral("- %1 0").arg(chave)});
}

} // namespace
