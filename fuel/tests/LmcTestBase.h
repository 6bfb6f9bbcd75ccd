#pragma once
// The LMC tests' fixture over the fuel-station one: a second gasoline tank (3), the head office's
// company data, the book's line tables emptied, and a helper that fills a day as the operator does.

#include "PostosTestBase.h"

#include "fuel/LinhasLmc.h"
#include "fuel/Lmc.h"

namespace postostest {

class LmcTest : public PostosTest {
public:
    void SetUp() override
    {
        PostosTest::SetUp();
        testkit::clearTables({"lmctanque", "lmcrecebido", "lmcvendas", "filiais"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into tanque (id, codigoproduto, capacidade) values (3, 'G1', 5000)"));
        c.exec(QStringLiteral("insert into bico (canal, indiceautomacao, ordem, codigoproduto, precovenda, legenda, tanque) "
                              "values ('03', 2, 3, 'G1', 5.899, 'GC2', 3)"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia, empresa, endereco, bairro, cep, cidade, "
                              "estado, inscricao, cnpj, inscricaomunicipal, contador, crccontador) values ('00001', 'MATRIZ', "
                              "'POSTO BOA VIAGEM', 'AUTO POSTO BOA VIAGEM LTDA', 'AV. BRASIL 100', 'CENTRO', '01001-000', "
                              "'SAO PAULO', 'SP', '110042490114', '11.222.333/0001-81', '1234567', 'JOAO CONTADOR', "
                              "'SP123456')"));
    }

    static int bicoDoCanal(const char* canal)
    {
        return testkit::db().scalar(QStringLiteral("select inc from bico where canal = :c"), {{QStringLiteral("c"), QLatin1String(canal)}}).toInt();
    }

    // The day of the example: openings 5000 and 3000, closings 4100 and 2890, a receipt of
    // 2000, nozzles 10500 - (8000 + 20) and 6500 - 6000.
    postos::DiaLmc diaExemplo(const QDate& data = QDate(2026, 12, 15))
    {
        Connection& c = testkit::db();
        const postos::DiaLmc dia{postos::VerificaLMC(c, QStringLiteral("G1"), data), QStringLiteral("G1")};
        postos::incluirTanqueLmc(c, dia, {1, C("5000"), C("4100")});
        postos::incluirTanqueLmc(c, dia, {3, C("3000"), C("2890")});
        postos::incluirRecebidoLmc(c, dia, {QStringLiteral("000123"), data, 1, C("2000")});
        postos::incluirVendaLmc(c, dia, {1, bicoDoCanal("01"), C("10500"), C("8000"), C("20"), C("2480")});
        postos::incluirVendaLmc(c, dia, {3, bicoDoCanal("03"), C("6500"), C("6000"), C("0"), C("500")});
        return dia;
    }
};

} // namespace postostest
