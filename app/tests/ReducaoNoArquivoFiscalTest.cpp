// A Z reduction made at the cash desk reaches the month's tax file, through the roads a cashier and the
// office take in the main window: F10 opens the cash desk of a workstation with a Bematech printer, a
// sale is rung up and paid by keys, F7 at the idle desk opens the fiscal-printer commands and "4 -Redução
// Z" makes the reduction (which captures it into 60m and 60a); then "5 - Utilitários" > "N - Exportar
// Dados para o SEF" writes the month's Sintegra file by keys and clicks. The file's 60M and 60A lines
// hold what the printer reported for that reduction, and record 90 counts them.

#include "core/DataModules.h"
#include "core/Relogio.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/ProximaJanela.h"
#include "platform/testkit/Usuario.h"
#include "pos/tests/PosTestSupport.h"
#include "session/Servicos.h"
#include "session/T_main.h"
#include "tax_files/Sef.h"
#include "tax_files/screens/T_FrmSEF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <algorithm>
#include <functional>

namespace reducaoarquivo {

using namespace testkit;

class ReducaoNoArquivoFiscalTest : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "60m", "60a", "auditoria"});
        Connection& c = db();
        c.exec(QStringLiteral("update senhas set gerente='S', trocarsenha='N' where operador='ANA'"));
        // The branch's company data, as "Filiais" keeps them; the fax is typed in the tax-file window.
        c.exec(QStringLiteral(
            "update filiais set descricao='MATRIZ', empresa='MERCADO BOM PRECO LTDA', cnpj='11.222.333/0001-81', "
            "inscricao='12.345.678-9', endereco='RUA DAS FLORES', numero='12', bairro='CENTRO', "
            "cidade='FLORIANÓPOLIS', estado='SC', cep='88010-000', telefone1='(48) 3222-1111', telefone3='', "
            "responsavel='MARIA SOUZA', ativa='S' where codigofilial='00001'"));
        // The working day and the printer's clock: the 10th of December, the month still running.
        glb_data = QDate(2026, 12, 10);
        relogio::fixarAgora(QDateTime(glb_data, QTime(18, 0)));
        glb_grupo = QStringLiteral("1");
        QDir(sef::pasta()).removeRecursively();
        _dm().ClientDataSetCf = DataSet();
        T_main::reiniciarSistema = [] {};
        T_main::terminarAplicacao = [](int) {};
        app::instalarTelas();
        // The printer's day began with the till.
        bematech().abrirDia(Currency(), QStringLiteral("Dinheiro"));
    }
    void TearDown() override
    {
        session::servicos() = session::Servicos{};
        T_main::reiniciarSistema = nullptr;
        T_main::terminarAplicacao = nullptr;
        _dm().ClientDataSetCf = DataSet();
        relogio::fixarAgora(QDateTime());
        PosTest::TearDown();
    }

    void proxima(const char* classe, std::function<void(QDialog&)> passos)
    {
        testkit::proximaJanela(*responder, classe, std::move(passos));
    }
    QStringList mensagens() { return testkit::mensagensLidas(*responder); }
};

TEST_F(ReducaoNoArquivoFiscalTest, AReductionMadeAtTheCashDeskIsInTheMonthsSintegraFile)
{
    T_main m;
    m.iniciarAoMostrar = false;
    mostrar(m);

    // 1. F10: two packs of rice (21.00) paid with 50.00; then F7 at the idle desk, "4 -Redução Z",
    // "Sim"; "MENU" leaves the desk.
    proxima("T_PDV", [&](QDialog&) {
        proxima("T_PDV2", [&](QDialog&) {
            proxima("T_PDV3", [&](QDialog&) {
                digitar(QStringLiteral("50"));
                tecla(Qt::Key_Return);
            });
            tecla(Qt::Key_PageUp);
        });
        digitarEnter(QStringLiteral("2*789"));
        proxima("T_FrmMenuECF", [&](QDialog& d) {
            responder->answer(true); // "A Redução Z impossibilitará novas impressões ..."
            clicar(d, QStringLiteral("4 -Redução Z"));
        });
        tecla(Qt::Key_F7);
        digitarEnter(QStringLiteral("MENU"));
    });
    tecla(Qt::Key_F10);
    EXPECT_EQ(db().scalar(QStringLiteral("select group_concat(total) from contdocs")).toString(),
              QStringLiteral("21.00"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "A Redução Z impossibilitará novas impressões\rde Cupons Fiscais!\r\rContinua ?")});
    ASSERT_TRUE(bematech().temReducao());
    const devices::DadosReducao z = bematech().ultimaReducao();
    ASSERT_EQ(z.dataMovimento, glb_data);
    ASSERT_EQ(z.vendaBruta, Currency::fromString(QStringLiteral("21.00")));
    // The captured reduction belongs to the workstation's branch.
    EXPECT_EQ(db().scalar(QStringLiteral("select group_concat(codigofilial) from `60m`")).toString(),
              QStringLiteral("00001"));
    EXPECT_EQ(db().scalar(QStringLiteral("select group_concat(distinct codigofilial) from `60a`")).toString(),
              QStringLiteral("00001"));

    // 2. The month's Sintegra file, "Somente Mapa Resumo ECF", through its window: the fax typed, the
    // month chosen (the end date proposed is today, the month still running), validated and written.
    proxima("T_FrmSEF", [&](QDialog& d) {
        auto& w = dynamic_cast<T_FrmSEF&>(d);
        clicarEm(w.txtFax);
        digitar(QStringLiteral("4832222222"));
        clicarEm(w.rdSintegra);
        escolherComMouse(w.cboMes, QStringLiteral("Dezembro"));
        EXPECT_EQ(w.DtInicio->date(), QDate(2026, 12, 1));
        EXPECT_EQ(w.dtFim->date(), glb_data);
        escolherComMouse(w.cboescolha, QStringLiteral("Somente Mapa Resumo ECF"));
        EXPECT_TRUE(w.chk60->isChecked());
        clicar(d, QStringLiteral("Validar dados digitados"));
        EXPECT_EQ(responder->lastText(), QStringLiteral("Dados validados com sucesso!"));
        clicar(d, QStringLiteral("Criar Arquivo SEF"));
        clicar(d, QStringLiteral("Sair"));
    });
    escolherMenu(m.menu->barraMenu(),
                 {QStringLiteral("5 - Utilitários"), QStringLiteral("N - Exportar Dados para o SEF")});
    const QStringList vistas = mensagens();
    const QStringList arquivos = QDir(sef::pasta()).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1) << vistas.join(QLatin1Char('|')).toStdString();
    const QString caminho = QDir(sef::pasta()).filePath(arquivos.at(0));
    // The end message names the file in the folder it was written to, under the program folder.
    EXPECT_EQ(caminho, paths::home() + QStringLiteral("/exportacao/SEF/") + arquivos.at(0));
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Dados validados com sucesso!"),
                                   QStringLiteral("Aviso: Exportações Fiscais. É aconselhado usar o DERAzuz.net ! "),
                                   QStringLiteral("Arquivo gerado com sucesso em:'") + caminho + QLatin1Char('\'')}));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linhas = textfiles::fromCp1252(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();

    // 60M: the day, the serial number, the register's order number, the model, the first and last COO,
    // the reduction and restart counters, the gross sale and the grand total, then 37 blanks.
    const QString dia = z.dataMovimento.toString(QStringLiteral("yyyyMMdd"));
    const QString serie = bematech().numeroSerie().leftJustified(20, QLatin1Char(' '));
    auto zeros = [](qint64 n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); };
    auto valor = [&](const Currency& v) { return zeros(v.raw() / 100, 16); };
    const QString m60 = QStringLiteral("60M") + dia + serie +
                        bematech().numeroECF().mid(1, 3).leftJustified(3, QLatin1Char(' ')) + QStringLiteral("2D") +
                        zeros(z.cooInicial, 6) + zeros(z.cooFinal, 6) + zeros(z.crz, 6) + zeros(z.cro, 3) +
                        valor(z.vendaBruta) + valor(z.gtFinal) + QString(37, QLatin1Char(' '));
    // 60A: the rice's 17 % totaliser with the day's 21.00, then 79 blanks.
    const QString a60 = QStringLiteral("60A") + dia + serie + QStringLiteral("1700") + QStringLiteral("000000002100") +
                        QString(79, QLatin1Char(' '));
    QStringList tipo60;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("60")))
            tipo60 << l;
    EXPECT_EQ(tipo60, (QStringList{m60, a60})) << linhas.join(QLatin1Char('\n')).toStdString();
    // Every Sintegra line is 126 characters long.
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 126) << l.toStdString();

    // Record 90: the company, then the pairs of type and count: the two "60" lines among the five of
    // the file (10, 11, 60M, 60A, 90).
    ASSERT_EQ(linhas.size(), 5) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas.last(), QStringLiteral("90") + QStringLiteral("11222333000181") +
                                 QStringLiteral("123456789").leftJustified(14, QLatin1Char(' ')) +
                                 QStringLiteral("5000000000") + QStringLiteral("5400000000") +
                                 QStringLiteral("6000000002") + QStringLiteral("7000000000") +
                                 QStringLiteral("7400000000") + QStringLiteral("7500000000") +
                                 QStringLiteral("8800000000") + QStringLiteral("9900000005") +
                                 QString(15, QLatin1Char(' ')) + QLatin1Char('1'));
}

} // namespace reducaoarquivo
