#pragma once
// The fixture of the fuel-station tests: the data modules on this executable's database, the head
// office, two fuels (gasoline G1 at 25 % ICMS, diesel D1), a tank of each, nozzle 01 (index 1) on the
// gasoline tank and 02 (index 23) on the diesel one, the workstation 10.0.0.1 with no fiscal printer,
// the clock fixed, and the simulated controller emptied with the same two nozzles.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "devices/ControladorSimulado.h"
#include "devices/Tempo.h"
#include "fuel/Abastecimentos.h"
#include "fuel/Spool.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace postostest {

inline Currency C(const char* t)
{
    return Currency::parse(QString::fromLatin1(t)).value();
}

class PostosTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        testkit::clearTables({"abastecimento", "bico", "tanque", "lmccontrole", "produtos", "vendas", "ecf"});
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("10.0.0.1");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_data = QDate(2026, 12, 15);
        relogio::fixarAgora(QDateTime(glb_data, QTime(9, 30, 0)));
        relogio::setEsperaInstantanea(true);
        devices::usarRelogio([] { return relogio::agora(); });
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into produtos (codigo, descricao, codigofilial, precovenda, icms, tributacao, unidade) "
                              "values ('G1', 'GASOLINA COMUM', '00001', 5.899, 25, '00', 'L'), "
                              "('D1', 'OLEO DIESEL', '00001', 4.999, 12, '00', 'L')"));
        c.exec(QStringLiteral("insert into tanque (id, codigoproduto, capacidade) values (1, 'G1', 15000), (2, 'D1', 10000)"));
        c.exec(QStringLiteral("insert into bico (canal, indiceautomacao, ordem, codigoproduto, precovenda, legenda, tanque) "
                              "values ('01', 1, 1, 'G1', 5.899, 'GC', 1), ('02', 23, 2, 'D1', 4.999, 'DS', 2)"));
        ctl.zerar();
        QFile::remove(spool.arquivo());
        QFile::remove(spool.arquivoLog());
        ctl.definirBico(QStringLiteral("01"), 1, C("5.899"));
        ctl.definirBico(QStringLiteral("02"), 23, C("4.999"), QLatin1Char('L'));
        responder = std::make_unique<testkit::Responder>();
    }
    void TearDown() override
    {
        responder.reset();
        relogio::fixarAgora(QDateTime());
    }

    // A person fuels at a nozzle: lift, authorise when it waits, dispense the litres, hang up.
    void abastecer(const QString& canal, const char* litros)
    {
        ASSERT_TRUE(ctl.levantar(canal));
        bombas::StatusBicos s;
        ctl.LeStatus(s);
        if (s.estado(canal == QLatin1String("01") ? 1 : 23) == bombas::AguardandoLiberacao)
            ASSERT_EQ(ctl.AutorizaAbast(canal), bombas::Error::None);
        ASSERT_TRUE(ctl.abastecerLitros(canal, C(litros)));
        relogio::fixarAgora(relogio::agora().addSecs(60));
        ASSERT_TRUE(ctl.desligar(canal));
    }

    static QStringList linhas(const QString& sql) { return testkit::linhas(testkit::db(), sql); }

    bombas::ControladorSimulado ctl;
    postos::Spool spool;
    std::unique_ptr<testkit::Responder> responder;
};

} // namespace postostest
