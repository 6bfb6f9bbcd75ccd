// A day of a workshop's cash desk on each maker's printer (Bematech, Elgin, Daruma, Sweda, Epson), through
// the windows by keys and clicks: the till opened with 100.00 (F7 > "6 - Iniciar movimento"), a service
// order finished and paid in cash (a part of 60.00 at ICMS 17 %, services of 50.00 and 40.00 at ISS 5 %,
// 9.00 off the services), 30.00 supplied (F6 > "+"), 20.00 withdrawn (F5, no paper copy) and the Z
// (F7 > "4 -Redução Z"). The cash report, the rows and the printer agree: the printer took the till's
// supplies and withdrawal, each line's discount where the rows have it (so its totals by rate are the
// rows'), and the rows carry each line's tax as the coupon printed it. On Bematech and Elgin the Z is
// captured into 60M and 60A as the printer reported it; the other makers say the day's map is to be
// typed.

#include "app/tests/MenuFiscalPeloF7.h"
#include "app/tests/RoteirosFixture.h"
#include "config/ParametrosCarga.h"
#include "core/Relogio.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/Servicos.h"
#include "fiscal/tests/FiscalTestSupport.h"
#include "pos/screens/T_PDV3.h"
#include "services/Oficina.h"
#include "services/screens/T_FrmServico.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace diaporfabricante {

using namespace testkit;

QString moeda(Currency v)
{
    return v.format(u"##0.00");
}

// The workshop's day: the withdrawal's account, the order's seller, the part's tax, the branch's limits.
class DiaDeCaixaTest : public RoteirosTest {
protected:
    void SetUp() override
    {
        RoteirosTest::SetUp();
        clearTables({"caixa",       "caixas",    "caixassoma",    "caixaarquivo",    "contdocs",
                     "venda",       "vendas",    "vendascupom",   "pagamentoscupom", "movimento",
                     "movdespesas", "despesas",  "despesasub",    "processo",        "60m",
                     "60a",         "auditoria", "servicomaster", "servicodetail",   "gerenciaservicos",
                     "vendedores"});
        Connection& c = db();
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
        relogio::fixarAgora(QDateTime(glb_data, QTime(18, 0)));
        c.exec(QStringLiteral(
            "insert into despesas (conta, codigofilial, descricao) values ('00001', '00001', 'GERAIS')"));
        c.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa, "
                              "creditobancario, debitobancario) values ('00001', '00001', '00001', 'COFRE', 'N', 'N', "
                              "'N')"));
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00001', '001', 'JOAO')"));
        c.exec(QStringLiteral("update produtos set tributacao='00', icms=17, tipo='0 - Produto' where codigo='789'"));
        // The order's discount is within the branch's limits.
        c.exec(QStringLiteral("update configfinanc set descontoservico=10, fatmaiordesvenda=10 where "
                              "codigofilial='00001'"));
        config::carregarConfigFinanc(glb_filial);
    }

    // The terminal's printer, a new one of the maker, with the slots it has; read as the next login reads it.
    void usarImpressora(char m)
    {
        modelo = m;
        const bool epson = modelo == '6';
        Connection& c = db();
        c.exec(QStringLiteral("delete from ecf where id=:id"), {{QStringLiteral("id"), glb_ip}});
        c.exec(QStringLiteral("insert into ecf (id, modelo, numero, aliquota07, aliquota12, aliquota17, aliquota25, "
                              "aliquota27, aliquotaiss) values (:id, :m, '0001', :a07, :a12, :a17, :a25, :a27, :iss)"),
               {{QStringLiteral("id"), glb_ip},
                {QStringLiteral("m"), QString(QLatin1Char(modelo)) + QStringLiteral(" - Simulado")},
                {QStringLiteral("a07"), epson ? QStringLiteral("TA") : QStringLiteral("01")},
                {QStringLiteral("a12"), epson ? QStringLiteral("TB") : QStringLiteral("02")},
                {QStringLiteral("a17"), epson ? QStringLiteral("TC") : QStringLiteral("03")},
                {QStringLiteral("a25"), epson ? QStringLiteral("TD") : QStringLiteral("04")},
                {QStringLiteral("a27"), epson ? QStringLiteral("TE") : QStringLiteral("05")},
                {QStringLiteral("iss"), epson ? QStringLiteral("SA") : QStringLiteral("07")}});
        config::carregarEcf(glb_ip);
        ecf().reset();
        AbrirPortaECF(fiscal::impressora());
    }

    // An open order: the part (60.00), two taxed services (50.00 and 40.00), 9.00 off the services.
    int novaOrdem()
    {
        Connection& c = db();
        const Sessao s = sessaoAtual();
        const int numero = oficina::criarDocumento(c, s, oficina::Tipo::Servico, glb_data);
        const Currency um = Currency::fromUnits(1);
        for (const oficina::Item& i :
             {oficina::Item{QStringLiteral("789"), QStringLiteral("ARROZ 5KG"), QStringLiteral("P"),
                            QStringLiteral("00"), um, Currency::fromUnits(60), Currency::fromUnits(17)},
              oficina::Item{QStringLiteral("S1"), QStringLiteral("MAO DE OBRA"), QStringLiteral("S"),
                            QStringLiteral("00"), um, Currency::fromUnits(50), Currency::fromUnits(5)},
              oficina::Item{QStringLiteral("S2"), QStringLiteral("ALINHAMENTO"), QStringLiteral("S"),
                            QStringLiteral("00"), um, Currency::fromUnits(40), Currency::fromUnits(5)}})
            oficina::adicionarItem(c, s, oficina::Tipo::Servico, numero, i, false, false);
        c.exec(QStringLiteral("update servicomaster set vendedor='001', nomecliente='MARIA', item='REVISAO', "
                              "datafechamento=:d, descservico=9 where numero=:n"),
               {{QStringLiteral("d"), glb_data}, {QStringLiteral("n"), numero}});
        c.exec(QStringLiteral("insert into gerenciaservicos (os, codigofilial, status) values (:n, '00001', "
                              "'EM ANDAMENTO')"),
               {{QStringLiteral("n"), numero}});
        return numero;
    }

    void iniciar()
    {
        principal = std::make_unique<T_main>();
        principal->iniciarAoMostrar = false;
        mostrar(*principal);
    }

    void TearDown() override
    {
        principal.reset();
        relogio::fixarAgora(QDateTime());
        RoteirosTest::TearDown();
    }

    devices::SimulatedFiscalPrinter& ecf() const { return devices::fiscalPrinter(fiscaltest::vendorDoModelo(modelo)); }
    static QStringList linhas(const QString& sql) { return testkit::linhas(db(), sql); }

    void abrirCaixa(const QString& valor) { abrirCaixaPeloF7(*responder, valor); }

    // The order on the services window, "Finalizar O.S" (its two questions answered yes), Enter on the
    // payment screen: paid in cash, the amount the screen proposes.
    int venderOrdem(int os)
    {
        int doc = 0;
        proxima("T_PDV3", [&](QDialog& d) {
            QObject::connect(&d, &QDialog::finished, &d, [&] { doc = dynamic_cast<T_PDV3&>(d).doc; });
            tecla(Qt::Key_Return);
        });
        T_FrmServico f;
        mostrar(f);
        escolherAba(f.paginas, QStringLiteral("Serviços"));
        digitarEnter(QString::number(os));
        EXPECT_TRUE(f.chkfiscal->isChecked());
        clicar(f.btnFinalizaServ);
        EXPECT_EQ(f.serv.status->text(), QStringLiteral(" Status: O.S Encerrada"));
        f.close();
        // Back on the main window once the services window has gone.
        mostrar(*principal);
        return doc;
    }

    // F6, "+" on the cash report, the amount typed, Enter, Enter; the report closed with Esc.
    void suprir(const QString& valor)
    {
        proxima("T_FrmRelCaixa", [&](QDialog& rel) {
            proxima("T_FrmAberCaixa", [&](QDialog&) {
                digitarEnter(valor);
                tecla(Qt::Key_Return);
            });
            clicar(rel, QStringLiteral("+"));
            tecla(Qt::Key_Escape);
        });
        tecla(Qt::Key_F6);
    }

    // F5: amount, account, sub-account, description, each with Enter; "Confirma retirada ?" yes, no
    // paper copy; the window closed with "&Fechar".
    void retirar(const QString& valor)
    {
        responder->answer(true);
        responder->answer(false);
        proxima("T_FrmSangria", [&](QDialog& d) {
            digitarEnter(valor);
            digitarEnter(QStringLiteral("00001"));
            digitarEnter(QStringLiteral("00001"));
            digitarEnter(QStringLiteral("cofre"));
            tecla(Qt::Key_Return);
            if (d.isVisible())
                clicar(d, QStringLiteral("Fechar"));
        });
        tecla(Qt::Key_F5);
    }

    // The cash report's figures, F6 then Esc: "saldo inicial | dinheiro | sangria | desconto".
    QString relatorioDeCaixa()
    {
        QString figuras;
        proxima("T_FrmRelCaixa", [&](QDialog& d) {
            auto& rel = dynamic_cast<T_FrmRelCaixa&>(d);
            figuras = QStringList{rel.txtSaldoInicial->text(), rel.txtDinheiro->text(), rel.txtSangria->text(),
                                  rel.txtDescontoVenda->text()}
                          .join(QStringLiteral(" | "));
            tecla(Qt::Key_Escape);
        });
        tecla(Qt::Key_F6);
        return figuras;
    }

    void reducaoZ() { reducaoZPeloF7(*responder); }

    char modelo = '1';
    std::unique_ptr<T_main> principal;
};

class DiaPorFabricanteTest : public DiaDeCaixaTest, public ::testing::WithParamInterface<char> {
protected:
    void SetUp() override
    {
        DiaDeCaixaTest::SetUp();
        usarImpressora(GetParam());
    }
};

TEST_P(DiaPorFabricanteTest, TheCashReportTheRowsAndThePrinterAgree)
{
    iniciar();
    abrirCaixa(QStringLiteral("100"));
    ASSERT_EQ(glb_caixaAberto, 1) << mensagens().join(u'|').toStdString();

    ASSERT_GT(venderOrdem(novaOrdem()), 0) << mensagens().join(u'|').toStdString();
    suprir(QStringLiteral("30"));
    retirar(QStringLiteral("20"));
    mensagens();

    // The sale's rows: each line's tax as the coupon printed it, the services discount on the services
    // (its part of the whole, 5.00 and 4.00).
    EXPECT_EQ(linhas(QStringLiteral("select codigo, tributacao, icms, total, ratdesc from venda order by codigo")),
              (QStringList{QStringLiteral("789 00 17 60.00 0.00"), QStringLiteral("S1 00 5 50.00 5.00"),
                           QStringLiteral("S2 00 5 40.00 4.00")}));
    // The tape: each service with its discount, none on the subtotal.
    const QString fita = ecf().tapeText();
    EXPECT_EQ(fita.count(QStringLiteral("desconto item")), 2) << fita.toStdString();
    EXPECT_FALSE(fita.contains(QStringLiteral("DESCONTO R$"))) << fita.toStdString();

    // The cash report and the printer's day: the float and the supply, the sale, the withdrawal.
    EXPECT_EQ(relatorioDeCaixa(), QStringLiteral("130.00 | 141.00 | 20.00 | 9.00"));
    EXPECT_EQ(moeda(ecf().suprimentos()), QStringLiteral("130.00"));
    EXPECT_EQ(moeda(ecf().sangrias()), QStringLiteral("20.00"));

    responder->answer(true); // the Z's question
    reducaoZ();
    const QStringList vistas = mensagens();
    ASSERT_EQ(ecf().crz(), 1) << vistas.join(u'|').toStdString();

    // The Z by rate and the rows by rate (net of their discount shares).
    const devices::DadosReducao& z = ecf().ultimaReducao();
    EXPECT_EQ(moeda(z.vendaBruta), QStringLiteral("150.00"));
    EXPECT_EQ(moeda(z.descontos), QStringLiteral("9.00"));
    EXPECT_EQ(linhas(QStringLiteral("select if(tipo like '1%', 'ISS', lpad(icms * 100, 4, '0')) t, "
                                    "sum(total - ratdesc) from venda group by t order by t")),
              (QStringList{QStringLiteral("1700 60.00"), QStringLiteral("ISS 81.00")}));
    EXPECT_EQ(moeda(z.totalizadores.value(QStringLiteral("1700"))), QStringLiteral("60.00"));
    EXPECT_EQ(moeda(z.totalizadores.value(QStringLiteral("ISS"))), QStringLiteral("81.00"));

    const bool capturada = modelo == '1' || modelo == '3';
    if (capturada) {
        EXPECT_EQ(linhas(QStringLiteral("select ECFnumeroserie, numeroreducaoZ, vendabruta, vendaliquida, "
                                        "TotalICMSdebitado, ValorICMS from `60m`")),
                  QStringList{ecf().numeroSerie() + QStringLiteral(" 0001 150.00 141.00 60.00 10.20")});
        EXPECT_EQ(
            linhas(QStringLiteral("select aliquotaICMS, acumuladoTotalizadorParcial from `60a` where "
                                  "acumuladoTotalizadorParcial <> 0 order by aliquotaICMS")),
            (QStringList{QStringLiteral("1700 60.00"), QStringLiteral("DESC 9.00"), QStringLiteral("ISS 81.00")}));
        EXPECT_EQ(vistas, QStringList{QStringLiteral("A Redução Z impossibilitará novas impressões\rde Cupons "
                                                     "Fiscais!\r\rContinua ?")});
    } else {
        EXPECT_EQ(linhas(QStringLiteral("select count(*) from `60m`")), QStringList{QStringLiteral("0")});
        ASSERT_EQ(vistas.size(), 2) << vistas.join(u'|').toStdString();
        EXPECT_EQ(vistas[1], fiscal::avisoMapaResumoADigitar(QLatin1Char(modelo)));
        EXPECT_TRUE(vistas[1].contains(QStringLiteral("\"Digitar Mapa Resumo ECF\""))) << vistas[1].toStdString();
    }
    EXPECT_EQ(ecf().documento(), devices::Documento::Nenhum);
}

INSTANTIATE_TEST_SUITE_P(Fabricantes, DiaPorFabricanteTest, ::testing::Values('1', '3', '4', '5', '6'),
                         [](const ::testing::TestParamInfo<char>& i) {
                             return std::string(devices::vendorName(fiscaltest::vendorDoModelo(i.param)).toStdString());
                         });

} // namespace diaporfabricante

namespace diaporfabricante {

// A terminal whose maker is changed the same day (both printers answer register 0001 and reduction
// 0001): the Bematech's order and Z, then the Elgin's. Each Z keeps its own 60M and 60A rows, the
// Bematech's as they were.
TEST_F(DiaDeCaixaTest, AnotherPrintersZTheSameDayKeepsEachReductionsOwnRows)
{
    const auto reducoes = [] {
        return linhas(QStringLiteral("select concat(m.ECFnumeroserie, ' ', m.numeroreducaoZ, ' ', m.vendabruta, ' ', "
                                     "m.TotalICMSdebitado, ' ', m.ValorICMS, ' ', (select group_concat(a.aliquotaICMS, "
                                     "'=', a.acumuladoTotalizadorParcial order by a.aliquotaICMS) from `60a` a where "
                                     "a.ECFnumeroserie=m.ECFnumeroserie and a.numeroreducaoZ=m.numeroreducaoZ and "
                                     "a.acumuladoTotalizadorParcial<>0)) from `60m` m order by m.ECFnumeroserie"));
    };
    usarImpressora('1');
    iniciar();
    abrirCaixa(QStringLiteral("100"));
    ASSERT_GT(venderOrdem(novaOrdem()), 0) << mensagens().join(u'|').toStdString();
    responder->answer(true);
    reducaoZ();
    const QString bematech =
        QStringLiteral("BE0907SC95610001234 0001 150.00 60.00 10.20 1700=60.00,DESC=9.00,ISS=81.00");
    ASSERT_EQ(reducoes(), QStringList{bematech}) << mensagens().join(u'|').toStdString();

    // The Elgin from the next login on: an order with 5.00 off the services, its Z.
    usarImpressora('3');
    const int segunda = novaOrdem();
    db().exec(QStringLiteral("update servicomaster set descservico=5 where numero=:n"),
              {{QStringLiteral("n"), segunda}});
    ASSERT_GT(venderOrdem(segunda), 0) << mensagens().join(u'|').toStdString();
    responder->answer(true);
    reducaoZ();
    EXPECT_EQ(reducoes(), (QStringList{bematech, QStringLiteral("EL0911BR00000005678 0001 150.00 60.00 10.20 "
                                                                "1700=60.00,DESC=5.00,ISS=85.00")}))
        << mensagens().join(u'|').toStdString();
}

} // namespace diaporfabricante
