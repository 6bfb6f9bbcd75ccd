// The generated instalments and the received totals: what each counts, the printouts (52 instalment
// lines a page with the partial total, averages), and both windows driven by keys.

#include "analysis/ContasGeradas.h"
#include "analysis/screens/ImpressaoContasGeradas.h"
#include "analysis/screens/T_frmRecebidas2.h"
#include "analysis/screens/T_frmRelContasGeradas.h"
#include "analysis/tests/ReceberTestBase.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ContasGeradasTest : public receberteste::ReceberTest {
public:
    void SetUp() override
    {
        receberteste::ReceberTest::SetUp();
        // Gives ANA the rights to both reports. BIA is not granted them here, and the test of
        // refused access relies on that.
        testkit::db().exec(
            QStringLiteral("update senhas set relcontasgeradas = 'S', relcontasrecsintFil = 'S' where operador = 'ANA'"));
        // The clock stands at the last day of March because the windows propose today as the final
        // date. The key-driven tests accept it with Enter, which makes their period 1 to 31 March
        // and takes in the lines dated the 10th.
        relogio::fixarAgora(QDateTime(QDate(2026, 3, 31), QTime(10, 0)));
    }
    // An archived till line.
    static void linha(int documento, const char* tipo, const char* valor, const QDate& data, const char* filial = "00001",
                      int cliente = 1, const char* setor = "", const char* nome = "JOAO")
    {
        // The counter is static and runs on across calls and tests, so every line gets its own
        // instalment number even when document, value and date repeat.
        static int parcela = 0;
        // The name :data is bound once and used twice, for the line's date and for its due date 30
        // days later.
        testkit::db().exec(
            QStringLiteral("insert into caixaarquivo (documento, tipopagamento, valor, data, vencimento, CodigoFilial,"
                           " codigocliente, dpfinanceiro, nome, Nrparcela) values (:d, :t, :v, :data,"
                           " date_add(:data, interval 30 day), :f, :c, :s, :n, :p)"),
            {{QStringLiteral("d"), documento},
             {QStringLiteral("t"), QString::fromLatin1(tipo)},
             {QStringLiteral("v"), QString::fromLatin1(valor)},
             {QStringLiteral("data"), data},
             {QStringLiteral("f"), QString::fromLatin1(filial)},
             {QStringLiteral("c"), cliente},
             {QStringLiteral("s"), QString::fromLatin1(setor)},
             {QStringLiteral("n"), QString::fromLatin1(nome)},
             {QStringLiteral("p"), QString::number(++parcela)}});
    }
    static QStringList capturar(testkit::Responder& r, std::vector<QStringList>& paginas)
    {
        // The handler answers the preview by copying its pages and accepting it, so the test is
        // not left waiting on a dialog. The pages arrive through the reference, which must outlive
        // the responder's use of it; the returned list is always empty. The cast is to a
        // reference, so a dialog of another kind throws instead of being taken for a preview.
        r.onDialog([&paginas](QDialog& d) {
            paginas = dynamic_cast<report::PreviewWindow&>(d).document().textPages;
            return int(QDialog::Accepted);
        });
        return {};
    }
};

const QDate marco(2026, 3, 10);

TEST_F(ContasGeradasTest, GeneratedInstalmentsOfTheBranchAndPeriodOnly)
{
    // Three instalments of 100 in document 10 and one of 50 in document 11 give 4 instalments, 2
    // documents and 350. Each of the last three lines breaks one condition only: the payment type,
    // the branch, or the period, missed by a single day.
    for (int i = 0; i < 3; ++i)
        linha(10, "CR", "100", marco);
    linha(11, "CR", "50", marco.addDays(1));
    linha(12, "CH", "70", marco);
    linha(13, "CR", "70", marco, "00002");
    linha(14, "CR", "70", QDate(2026, 2, 28));
    const gerencial::ContasGeradas g =
        gerencial::contasGeradas(testkit::db(), QStringLiteral("00001"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(g.parcelas.recordCount(), 4);
    EXPECT_EQ(g.documentos, 2);
    EXPECT_EQ(g.total, Currency::fromUnits(350));
}

TEST_F(ContasGeradasTest, TheDetailedPrintCarries52LinesAPageWithThePartialTotal)
{
    // One line more than a page holds, so that the page break, the partial total and the closing
    // totals all appear.
    for (int i = 0; i < 53; ++i)
        linha(20, "CR", "10", marco);
    const gerencial::ContasGeradas g =
        gerencial::contasGeradas(testkit::db(), QStringLiteral("00001"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    const gerencial::Moldura m = gerencial::molduraDaSessao(QString(), QStringLiteral("00001"));
    const report::TextReport d = gerencial::relatorioContasGeradas(m, QDate(2026, 3, 1), QDate(2026, 3, 31), g, true);
    // Asserted because the lines of page 2 are read next. Pages are numbered from 1, the lines
    // within a page from 0.
    ASSERT_EQ(d.page(), 2);
    const QStringList p1 = d.pageLines(1), p2 = d.pageLines(2);
    EXPECT_TRUE(p1.at(1).startsWith(QStringLiteral("RELATORIO DETALHADO DE CONTAS A RECEBER GERADAS")));
    EXPECT_TRUE(p1.at(7).contains(QStringLiteral("JOAO")));
    EXPECT_TRUE(p1.at(58).contains(QStringLiteral("JOAO")));
    EXPECT_FALSE(p1.at(59).contains(QStringLiteral("JOAO")));
    // The partial total covers the page just filled: 52 x 10 = 520. The 53rd line opens page 2 and
    // brings the total to 530.
    EXPECT_TRUE(p1.at(61).startsWith(QStringLiteral(" Total parcial  =>                   520.00")));
    EXPECT_TRUE(p1.at(61).endsWith(QStringLiteral("Continua ...")));
    EXPECT_TRUE(p2.at(7).contains(QStringLiteral("JOAO")));
    EXPECT_TRUE(p2.at(9).startsWith(QStringLiteral(" Total Gerado ==>")));
    EXPECT_TRUE(p2.at(9).contains(QStringLiteral("R$530.00")));
    EXPECT_TRUE(p2.at(9).endsWith(QStringLiteral("Parcelas geradas == > 53")));
    EXPECT_TRUE(p2.at(10).endsWith(QStringLiteral("53.00"))); // one document of 53 instalments
    // The second average is the value of an instalment: 530 / 53 = 10.
    EXPECT_TRUE(p2.at(11).endsWith(QStringLiteral("R$10.00")));

    // The same data with the last argument false gives the short form, which fits one page because
    // the instalments are not listed.
    const report::TextReport s = gerencial::relatorioContasGeradas(m, QDate(2026, 3, 1), QDate(2026, 3, 31), g, false);
    EXPECT_EQ(s.page(), 1);
    EXPECT_TRUE(s.pageLines(1).at(1).startsWith(QStringLiteral("RELATORIO SIMPLES")));
    EXPECT_TRUE(s.pageLines(1).at(8).contains(QStringLiteral("Parcelas geradas == > 53")));

    // No instalment: zero totals and no averages.
    const report::TextReport v = gerencial::relatorioContasGeradas(m, QDate(2026, 3, 1), QDate(2026, 3, 31),
                                                                   gerencial::ContasGeradas(), false);
    // With no documents and no instalments there is nothing to divide by, so the label stands
    // alone with no figure after it.
    EXPECT_EQ(v.pageLines(1).at(9).trimmed(), QStringLiteral("Media de parcelas ====== ==>"));
}

TEST_F(ContasGeradasTest, TheWindowPrintsByKeysAndCloses)
{
    linha(30, "CR", "25", marco);
    testkit::Responder resp;
    std::vector<QStringList> paginas;
    // The handler has to be in place before "Imprimir" is pressed, since the preview opens during
    // that key press.
    capturar(resp, paginas);
    T_frmRelContasGeradas f;
    testkit::mostrar(f);
    // The focus is checked along the way because each key goes to whichever control holds it; a
    // changed tab order would send the next keys to the wrong field.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("dataI"));
    testkit::digitarEnter(QStringLiteral("01032026"));
    testkit::tecla(Qt::Key_Return); // the final date stays today
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboFilial"));
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001 Matriz"));
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Down); // "Detalhado"
    EXPECT_TRUE(f.rbDetalhado->isChecked());
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Space); // "Imprimir"
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0].at(7).contains(QStringLiteral("JOAO")));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

TEST_F(ContasGeradasTest, RightsAndTheOperatorsBranches)
{
    auto& c = testkit::db();
    c.exec(QStringLiteral("update senhas set filialacesso = '00001' where operador = 'ANA'"));
    // The operator's branch access decides the list: a code gives that branch alone, "Todas" gives
    // both.
    EXPECT_EQ(gerencial::filiaisDoOperador(c, QStringLiteral("ANA"), QStringLiteral("00001")),
              QStringList{QStringLiteral("00001 Matriz")});
    c.exec(QStringLiteral("update senhas set filialacesso = 'Todas' where operador = 'ANA'"));
    EXPECT_EQ(gerencial::filiaisDoOperador(c, QStringLiteral("ANA"), QStringLiteral("00001")).size(), 2);

    // The operator is switched before either window is built, so both open under BIA, whose print
    // buttons must be disabled.
    glb_operador = QStringLiteral("BIA");
    testkit::Responder resp;
    T_frmRelContasGeradas f;
    testkit::mostrar(f);
    EXPECT_FALSE(f.btImprimir->isEnabled());
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Acesso negado !")});
    T_frmRecebidas2 r;
    testkit::mostrar(r);
    EXPECT_FALSE(r.btImprimir->isEnabled());
    EXPECT_EQ(resp.texts().size(), 1); // no message there
}

TEST_F(ContasGeradasTest, ReceivedTotalsCountReceiptsOfKnownCustomers)
{
    // The first three lines count: 100 + 20 + 5 = 125. The renegotiation line is a receipt too,
    // under the sector "Recebimento s/j", while the DV line counts with an empty sector. The sale,
    // the unknown customer and the other branch stay out, each with an amount that would be plain
    // to see in the total.
    linha(40, "DH", "100", marco, "00001", 1, "Recebimento");
    linha(41, "RN", "20", marco, "00001", 1, "Recebimento s/j");
    linha(42, "DV", "5", marco, "00001", 2, "");
    linha(43, "DH", "1000", marco, "00001", 1, "Venda");
    linha(44, "DH", "300", marco, "00001", 99, "Recebimento"); // no such customer
    linha(45, "DH", "7", marco, "00002", 1, "Recebimento");
    struct Caso {
        bool rn, dv;
        const char* total;
    };
    // Each switch takes out only its own type: without RN 125 - 20 = 105, without DV 125 - 5 =
    // 120.
    for (const Caso& k : {Caso{true, true, "125"}, Caso{false, true, "105"}, Caso{true, false, "120"}}) {
        gerencial::FiltroRecebidas f{QStringLiteral("00001"), QDate(2026, 3, 1), QDate(2026, 3, 31), k.rn, k.dv};
        EXPECT_EQ(gerencial::totalRecebido(testkit::db(), f), Currency::fromString(QString::fromLatin1(k.total)))
            << k.rn << k.dv;
    }

    testkit::Responder resp;
    std::vector<QStringList> paginas;
    capturar(resp, paginas);
    T_frmRecebidas2 w;
    testkit::mostrar(w);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboFilial"));
    testkit::tecla(Qt::Key_Return);
    testkit::digitarEnter(QStringLiteral("01032026"));
    testkit::tecla(Qt::Key_Return);
    // Renegotiations are ticked when the window opens, so one press of the space bar leaves them
    // out.
    testkit::tecla(Qt::Key_Space); // "Incluir renegociação" unticked
    EXPECT_FALSE(w.ChkRN->isChecked());
    // Two tabs are needed because another control stands between this box and the print button.
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Space); // "Imprimir"
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0].at(2).startsWith(QStringLiteral(" Filial:00001 Matriz  Usuario: ANA")));
    EXPECT_TRUE(paginas[0].at(8).contains(QStringLiteral("Total Recebido ==>")));
    // The printed total matches the case without RN above, 100 + 5, so the box really reaches the
    // filter.
    EXPECT_TRUE(paginas[0].at(8).endsWith(QStringLiteral("R$105.00"))) << paginas[0].at(8).toStdString();
    EXPECT_TRUE(w.isVisible()); // the screen stays open
}

} // namespace
