// The fiscal registers typed by hand and the daily summary map: the entry driven by keys from the
// fiscal-printer menu, the rows it writes, its refusals, and the month's listing and deletion.

#include "FiscalTestSupport.h"
#include "fiscal/Registros60.h"
#include "fiscal/screens/T_FrmMenuECF.h"
#include "fiscal/screens/T_frmDigitacao60m60a.h"
#include "fiscal/screens/T_frmmapaResumoECF.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace fiscaltest {

namespace {

// Ties the data together: the fixture's r01 and r02 rows, diaTipico and the expected rows use this
// one serial, so a typed day meets the seeded rows of the same printer.
const QString serie = QStringLiteral("BE0907SC95610001234");

// Replaces the text of the focused field and presses Enter.
void substituir(const QString& texto)
{
    // Selecting all first makes the typed text replace what the form filled in. Enter then leaves
    // the field, which is when the form checks and pads the value, so callers read the result or
    // the new focus right after.
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitarEnter(texto);
}

// Turns a query into one comparable string: fields joined by spaces, rows by '|', so two rows of
// two fields give "a b|c d". No rows give an empty string. Rows keep the query's order, so a query
// that can return several needs an order by.
std::string linhas(const QString& sql)
{
    const DataSet d = testkit::db().select(sql);
    QStringList saida;
    for (int i = 0; i < d.recordCount(); ++i) {
        QStringList campos;
        for (int c = 0; c < d.fieldCount(); ++c)
            campos << d.value(i, c).toString();
        saida << campos.join(QLatin1Char(' '));
    }
    return saida.join(QLatin1Char('|')).toStdString();
}

// A click on a row of a list, as a person picks it.
void clicarLinha(QTableView* lista, int linha)
{
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier,
                      lista->visualRect(lista->model()->index(linha, 0)).center());
    testkit::aguardar();
}

// A reduction as the hand entry takes it: totalisers 950.00 net, 1000.00 gross.
fiscal::DigitacaoReducao diaTipico()
{
    fiscal::DigitacaoReducao d;
    d.dataMovimento = d.dataReducao = d.data60m = QDate(2026, 12, 9);
    d.ecfNumero = QStringLiteral("001");
    d.numeroSerie = serie;
    d.modeloECF = QStringLiteral("MP-4000 TH FI");
    // Counters continue the fixture's r02 row of the day before: that one stands at counter 000100
    // and reduction 000011, so this day starts at 000100 and is reduction 000012.
    d.contadorInicial = QStringLiteral("000100");
    d.contadorFinal = QStringLiteral("000150");
    d.numeroReducaoZ = QStringLiteral("000012");
    d.contadorReinicio = QStringLiteral("000002");
    d.horaReducao = QStringLiteral("18:05:00");
    // Gross is net plus cancellations and discounts: 950 + 30 + 20 = 1000. The grand total moves
    // by the same amount, from 5000 to 6000.
    d.vendaBruta = Currency::fromUnits(1000);
    d.gtInicial = Currency::fromUnits(5000);
    d.totalGeral = Currency::fromUnits(6000);
    d.vendaLiquida = Currency::fromUnits(950);
    d.cancelamentos = Currency::fromUnits(30);
    d.descontos = Currency::fromUnits(20);
    // The net 950 is the sum of ISS 50, exemption 100, substitution 200 and the taxed 100 and 500.
    // Only the taxed part, 600, is debited, and its tax is 100 at 12 % plus 500 at 17 %: 12 + 85 =
    // 97. Changing one amount alone upsets these sums, which the check cases rely on.
    d.iss = Currency::fromUnits(50);
    d.isencao = Currency::fromUnits(100);
    d.substituicao = Currency::fromUnits(200);
    d.aliq12 = Currency::fromUnits(100);
    d.aliq17 = Currency::fromUnits(500);
    d.totalICMSDebitado = Currency::fromUnits(600);
    d.valorICMS = Currency::fromUnits(97);
    return d;
}

} // namespace

// Every test starts with a printer already known to the branch: its r01 identification, one r02 of
// 8 December 2026 and an operator with the manager's right. The r02 row feeds the defaults of the
// entry form, and the counts of r01 and r02 asserted below include these seeded rows, so a change
// to the seed changes those expectations too.
class Registros60Test : public FiscalTest {
protected:
    void SetUp() override
    {
        FiscalTest::SetUp();
        glb_operador = QStringLiteral("ANA");
        glb_titulo = QStringLiteral("TOLV.net");
        testkit::clearTables({"senhas", "r01", "r02", "r03", "configfinanc"});
        testkit::db().exec(QStringLiteral("insert into senhas (operador, gerente) values ('ANA', 'S')"));
        Connection& c = testkit::db();
        // The printer's identification, an older and a newer row; and the R02 of the day before.
        c.exec(
            QStringLiteral("insert into r01 (codigofilial, fabricacaoECF, numeroECF, marcaECF, modeloECF, aplicativo, "
                           "DATA) values ('00001', :s, '001', 'BEMATECH', 'MP-4000 TH FI', 'VELHO', '2026-10-01'), "
                           "('00001', :s, '001', 'BEMATECH', 'MP-4000 TH FI', 'TOLV', '2026-12-01')"),
            {{QStringLiteral("s"), serie}});
        // The typed day is the 9th, so this is the last reduction before it. Its coo becomes the
        // form's initial counter and its gtfinal the initial grand total.
        c.exec(QStringLiteral("insert into r02 (codigofilial, fabricacaoECF, modeloECF, crz, coo, cro, datamovimento, "
                              "numeroECF, gtfinal) values ('00001', :s, 'MP-4000 TH FI', '000011', '000100', '000002', "
                              "'2026-12-08', '001', 5000)"),
               {{QStringLiteral("s"), serie}});
        configurarModelo('1');
    }
};

TEST_F(Registros60Test, ADayTypedFromTheMenuIsListedInTheMapAndDeleted)
{
    // A reduction captured from the printer in the same month, which cannot be deleted.
    testkit::db().exec(QStringLiteral("insert into `60m` (data, hora, ECFnumeroserie, ECFnumero, numeroreducaoZ, "
                                      "vendabruta) values ('2026-12-05', '18:00:00', :s, '0001', '0010', 80)"),
                       {{QStringLiteral("s"), serie}});
    QStringList listagens;
    // Handlers run while the dialog is open, inside the click or menu choice that opened it. Each
    // is therefore registered beforehand, the entry form's from within the map's, and the calls
    // nest: menu, map, entry form. The casts are to references, so a different dialog ends in an
    // exception rather than a null pointer.
    responder->onDialog([&](QDialog& janela) {
        auto& mapa = dynamic_cast<T_frmmapaResumoECF&>(janela);
        testkit::mostrar(mapa);
        EXPECT_EQ(mapa.cboMes->currentText(), QStringLiteral("12 - Dezembro"));
        responder->onDialog([&](QDialog& j) {
            auto& f = dynamic_cast<T_frmDigitacao60m60a&>(j);
            EXPECT_EQ(f.acao, QStringLiteral("cadastrar"));
            testkit::mostrar(f);
            EXPECT_EQ(testkit::focado(), f.txtDataMovimento);
            testkit::digitarEnter(QStringLiteral("09122026"));
            EXPECT_EQ(f.txtHoraReducao->text(), QStringLiteral("18:05:00"));
            EXPECT_EQ(testkit::focado(), f.txtEcfNumero60m);
            testkit::escolherComMouse(f.txtEcfNumero60m, QStringLiteral("001-"));
            testkit::tecla(Qt::Key_Return);
            // The serial comes from the choice; model, counters and grand total from the last R02.
            EXPECT_EQ(testkit::focado(), f.cboNumeroSerieECF);
            EXPECT_EQ(f.cboNumeroSerieECF->text(), serie);
            EXPECT_EQ(f.txtModeloECF->text(), QStringLiteral("MP-4000 TH FI"));
            EXPECT_EQ(f.txtContadorInicial60m->text(), QStringLiteral("000100"));
            // Plain Enters accept what the form filled in; they count fields, so a change in the
            // tab order breaks the steps after them.
            testkit::tecla(Qt::Key_Return); // serial
            testkit::tecla(Qt::Key_Return); // model
            testkit::tecla(Qt::Key_Return); // initial counter
            substituir(QStringLiteral("150"));
            EXPECT_EQ(f.txtContadorFinal60m->text(), QStringLiteral("000150"));
            substituir(QStringLiteral("12"));
            EXPECT_EQ(f.txtNumeroReducaoZ->text(), QStringLiteral("000012"));
            testkit::tecla(Qt::Key_Return); // restart counter
            testkit::tecla(Qt::Key_Return); // reduction date
            testkit::tecla(Qt::Key_Return); // reduction time
            testkit::tecla(Qt::Key_Return); // date 60M
            // Gross sales drive the grand total: 5000 from the last r02 plus 1000 gives 6000,00.
            // The initial total is then worked back from it, 6000 - 1000 = 5000,00.
            substituir(QStringLiteral("1000,00"));
            EXPECT_EQ(f.txtTotalGeralECF->text(), QStringLiteral("6000,00"));
            testkit::tecla(Qt::Key_Return); // grand total
            testkit::tecla(Qt::Key_Return); // initial grand total, worked out again
            EXPECT_EQ(f.txtGTInicialDia->text(), QStringLiteral("5000,00"));
            // Each value goes to whichever field has the focus: net, cancellations, discounts,
            // ISS, exemption, a zero, substitution, a zero, 12 %, 17 % and two more zeros. One
            // field more or less shifts the rest, which the focus check after the loop shows.
            for (const char* v : {"950,00", "30", "20", "50", "100", "0", "200", "0", "100", "500", "0", "0"})
                substituir(QString::fromLatin1(v));
            EXPECT_EQ(testkit::focado(), f.txtTotalICMSDebitado);
            EXPECT_EQ(f.txtTotalICMSDebitado->text(), QStringLiteral("600,00"));
            testkit::tecla(Qt::Key_Return);
            EXPECT_EQ(f.txtValorICMS->text(), QStringLiteral("97,00"));
            responder->answer(true); // "Confirma inclusão?"
            testkit::clicar(f.btConfirmar);
            // Cleared for the next day.
            EXPECT_EQ(testkit::focado(), f.txtDataMovimento);
            EXPECT_EQ(f.txtVendaBruta60m->text(), QStringLiteral("0"));
            EXPECT_EQ(f.txtEcfNumero60m->count(), 0);
            testkit::clicar(f.btSair);
            return int(QDialog::Rejected);
        });
        testkit::clicar(mapa.btDigitar);
        testkit::clicar(mapa.btMostrar);
        listagens << QString::number(mapa.cds60m.recordCount());
        // Ordered by printer number: the captured "0001", then the typed "001".
        EXPECT_EQ(mapa.DBGrid1->model()->index(1, 0).data().toString(), QStringLiteral("001"));
        clicarLinha(mapa.DBGrid1, 1);
        QStringList aliquotas;
        // Code is in column 1, value in column 0. The pairs come in code order and the totalisers
        // typed as zero are missing, which leaves seven.
        for (int i = 0; i < mapa.DBGrid2->model()->rowCount(); ++i)
            aliquotas << mapa.DBGrid2->model()->index(i, 1).data().toString() + QLatin1Char('=') +
                             mapa.DBGrid2->model()->index(i, 0).data().toString();
        EXPECT_EQ(aliquotas.join(QLatin1Char(' ')),
                  QStringLiteral("00T1200=100.00 00T1700=500.00 Can-T=30.00 DESC=20.00 F1=200.00 I1=100.00 "
                                 "ISS=50.00"));
        responder->answer(true); // "Excluir o lançamento ?"
        testkit::clicar(mapa.btExcluir);
        listagens << QString::number(mapa.cds60m.recordCount());
        // The captured one stays.
        clicarLinha(mapa.DBGrid1, 0);
        testkit::clicar(mapa.btExcluir);
        listagens << QString::number(mapa.cds60m.recordCount());
        testkit::clicar(mapa.btFechar);
        return int(QDialog::Rejected);
    });
    T_FrmMenuECF menu;
    testkit::mostrar(menu);
    testkit::escolherNoMenu(menu.txECFExportar, QStringLiteral("Mapa Resumo ECF"));
    EXPECT_EQ(listagens.join(QLatin1Char(' ')), QStringLiteral("2 1 1"));
    EXPECT_EQ(responder->texts().join(QLatin1Char('|')).toStdString(),
              "Confirma inclusão?|Excluir o lançamento ?|Não é possível excluir. Valor teve origem na ECF!!");
    // The PAF registers written with the typed day stay after its deletion.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from `60a`")).toInt(), 0);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from r03")).toInt(), 7);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from r02")).toInt(), 2);
}

TEST_F(Registros60Test, TheTypedDayWritesEveryRegisterInOneGo)
{
    ASSERT_FALSE(fiscal::gravarDigitacao(testkit::db(), glb_filial, diaTipico(), QTime(19, 0, 0)));
    // Two times are in play: 19:00 in hora is the moment of saving passed in the call, while the
    // typed 18:05 goes to the r02 row. origem is Manual, the mark of a typed reduction.
    EXPECT_EQ(linhas(QStringLiteral("select tipo, subtipo, data, hora, ECFnumeroserie, ECFnumero, modeloDocFiscal, "
                                    "contadorinicial, contadorfinal, numeroreducaoZ, contadorreinicio, vendabruta, "
                                    "totalgeralECF, gtinicialdia, vendaliquida, TotalICMSdebitado, ValorICMS, "
                                    "codigofilial, origem from `60m`")),
              (QStringLiteral("60 M 2026-12-09 19:00:00.000 ") + serie +
               QStringLiteral(" 001 2D 000100 000150 000012 000002 1000.00 6000.00 5000.00 950.00 600.00 97.00 "
                              "00001 Manual"))
                  .toStdString());
    // Rows come in writing order. Rate codes carry the percentage with two decimals, 12 % as
    // 00T1200, and rates left at zero write no row.
    EXPECT_EQ(linhas(QStringLiteral("select aliquotaICMS, acumuladoTotalizadorParcial, ecfnumero, codigofilial "
                                    "from `60a` order by inc")),
              (QStringLiteral("Can-T 30.00 001 00001|DESC 20.00 001 00001|ISS 50.00 001 00001|I1 100.00 001 00001|"
                              "F1 200.00 001 00001|00T1200 100.00 001 00001|00T1700 500.00 001 00001"))
                  .toStdString());
    EXPECT_EQ(linhas(QStringLiteral("select tipo, DATA, modeloECF, numeroUsuarioSubstituicaoECF, CRZ, "
                                    "totalizadorParcial, valoracumulado, numeroECF from r03 order by inc limit 2")),
              (QStringLiteral("R03 2026-12-09 MP-4000 TH FI 00 000012 Can-T 30.00 001|"
                              "R03 2026-12-09 MP-4000 TH FI 00 000012 DESC 20.00 001"))
                  .toStdString());
    // coo takes the final counter, 000150, and gtfinal the grand total, 6000, so this row can
    // serve as the start of the next typed day. The date condition leaves out the seeded row.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, data, tipo, modeloECF, numeroUsuarioSubstituicaoECF, crz, "
                                    "coo, cro, datamovimento, dataemissaoreducaoz, horaemissaoreducaoz, "
                                    "vendabrutadiaria, parametroISSQNdesconto, numeroECF, gtfinal from r02 "
                                    "where datamovimento = '2026-12-09'")),
              (QStringLiteral("00001 2026-12-09 R02 MP-4000 TH FI 00 000012 000150 000002 2026-12-09 2026-12-09 "
                              "18:05:00.000 1000.00 N 001 6000.00"))
                  .toStdString());
    // The printer's latest R01 row, copied once with the movement date.
    EXPECT_EQ(linhas(QStringLiteral("select aplicativo, DATA from r01 order by inc")),
              (QStringLiteral("VELHO 2026-10-01|TOLV 2026-12-01|TOLV 2026-12-09")).toStdString());

    // The same printer and day again: refused, nothing written twice.
    const auto recusa = fiscal::gravarDigitacao(testkit::db(), glb_filial, diaTipico(), QTime(19, 5, 0));
    ASSERT_TRUE(recusa);
    EXPECT_EQ(*recusa, QStringLiteral("Já existe redução Z gravada do ECF 001 (série ") + serie +
                           QStringLiteral(") no dia 09/12/2026."));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from `60a`")).toInt(), 7);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from r01")).toInt(), 3);
}

TEST_F(Registros60Test, AFailedStatementLeavesNoHalfDay)
{
    // r03 refuses a totaliser code: the 60M, R01, R02 and 60A rows already sent go back.
    testkit::db().exec(QStringLiteral("alter table r03 modify totalizadorParcial varchar(3) not null default ''"));
    EXPECT_THROW(fiscal::gravarDigitacao(testkit::db(), glb_filial, diaTipico(), QTime(19, 0, 0)), DbError);
    // The column change is outside the rolled-back work and would stay for later tests.
    // EXPECT_THROW, not ASSERT_THROW, lets the test reach this line even when the check fails.
    // Seven characters is what the longest codes, such as 00T1200, need.
    testkit::db().exec(QStringLiteral("alter table r03 modify totalizadorParcial varchar(7) not null default ''"));
    for (const char* t : {"`60m`", "`60a`", "r03"})
        EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from ") + QLatin1String(t)).toInt(), 0) << t;
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from r01")).toInt(), 2);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from r02")).toInt(), 1);
}

TEST_F(Registros60Test, TheChecksRefuseWithTheirMessages)
{
    // mudar alters one field of an otherwise valid day, so the message can only come from that
    // field. Empty calculo and mensagem mean the day passes.
    struct Caso {
        const char* nome;
        std::function<void(fiscal::DigitacaoReducao&)> mudar;
        const char* calculo;
        const char* mensagem;
    };
    // A difference in cents only is accepted: a net of 950.99 against 950 passes, 952 does not.
    // For the gross case the totalisers give 950 + 30 + 20 = 1000 against 1001, and calculo shows
    // both figures.
    const Caso casos[] = {
        {"cents alone differ", [](auto& d) { d.vendaLiquida = Currency::parse(u"950.99").value(); }, "", ""},
        {"net", [](auto& d) { d.vendaLiquida = Currency::fromUnits(952); }, "",
         "Validação, A soma dos totalizadoes difere da venda líquida!"},
        {"gross", [](auto& d) { d.vendaBruta = Currency::fromUnits(1001); },
         "Calc_ 1.000,00000000000000<>_Vendbrt 1.001,00000000000000",
         "Validação, A soma dos totalizadoes difere da venda bruta diária!"},
        {"time", [](auto& d) { d.horaReducao = QStringLiteral("00:00:00"); }, "",
         "Validação, existem campos em branco, por favor verifique!"},
        {"model", [](auto& d) { d.modeloECF.clear(); }, "",
         "Validação, existem campos em branco, por favor verifique!"},
        {"date", [](auto& d) { d.dataReducao = QDate(); }, "",
         "Validação, existem campos em branco, por favor verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fiscal::DigitacaoReducao d = diaTipico();
        c.mudar(d);
        const auto r = fiscal::validarDigitacao(d);
        // A passing day gives no result, read here as a null QString, which compares equal to the
        // empty text of the table.
        EXPECT_EQ(r ? r->calculo : QString(), QString::fromUtf8(c.calculo));
        EXPECT_EQ(r ? r->mensagem : QString(), QString::fromUtf8(c.mensagem));
    }
    // Counters: six digits for whole numbers; an empty reduction number becomes "000000".
    EXPECT_EQ(fiscal::contadorSeisDigitos(QString()), QStringLiteral("000000"));
    EXPECT_EQ(fiscal::contadorSeisDigitos(QStringLiteral("123456")), QStringLiteral("123456"));
    EXPECT_EQ(fiscal::contadorSeisDigitos(QStringLiteral("45")), QStringLiteral("000045"));
    // The ICMS per rate is cut to the cent: 33.33 at 7 % is 2.3331.
    fiscal::DigitacaoReducao d;
    d.aliq07 = Currency::parse(u"33.33").value();
    d.aliq17 = Currency::parse(u"10.05").value();
    // Each rate is cut before adding: 2.3331 becomes 2.33 and 10.05 at 17 %, 1.7085, becomes 1.70,
    // together 4.03. Rounding each rate, or cutting only the sum of 4.0416, would give 4.04.
    EXPECT_EQ(fiscal::valorICMSDasAliquotas(d).toString(), QStringLiteral("4.03"));
}

TEST_F(Registros60Test, TheFormRefusesWhatCannotBeSaved)
{
    T_frmDigitacao60m60a f;
    f.acao = QStringLiteral("cadastrar");
    testkit::mostrar(f);
    testkit::digitarEnter(QStringLiteral("09122026"));
    // No printer chosen: the focus stays on the choice.
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(responder->lastText().toStdString(), "Valor não pode ser vazio !!");
    EXPECT_EQ(testkit::focado(), f.txtEcfNumero60m);
    testkit::escolherComMouse(f.txtEcfNumero60m, QStringLiteral("001-"));
    for (int i = 0; i < 4; ++i) // choice, serial, model, initial counter
        testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::focado(), f.txtContadorFinal60m);
    // 50 is below the initial counter 000100 taken from the last r02, so the value is refused and
    // the focus stays for another try.
    substituir(QStringLiteral("50"));
    EXPECT_EQ(responder->lastText().toStdString(), "O contador final não pode ser menor que o contador inicial !!");
    EXPECT_EQ(testkit::focado(), f.txtContadorFinal60m);
    substituir(QStringLiteral("150"));
    // The click jumps over the fields between, so gross sales are never entered and the grand
    // total is still unfilled when Enter is pressed.
    testkit::clicarEm(f.txtTotalGeralECF);
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(responder->lastText().toStdString(), "Total Geral ECF não pode ser vazio!!");
    EXPECT_EQ(testkit::focado(), f.txtTotalGeralECF);
    substituir(QStringLiteral("10"));
    // Net sales of 10 with every totaliser still at zero: 10 against a sum of 0 must be refused.
    testkit::clicarEm(f.txtVendaLiquida);
    substituir(QStringLiteral("10"));
    // Earlier refusals are dropped so the list holds only what btConfirmar causes. The
    // confirmation question is not in it, because the checks come first.
    responder->clear();
    testkit::clicar(f.btConfirmar);
    EXPECT_EQ(responder->texts().join(QLatin1Char('|')).toStdString(),
              "Validação, A soma dos totalizadoes difere da venda líquida!");
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from `60m`")).toInt(), 0);
}

TEST_F(Registros60Test, TheMapListsEveryBranchAndDeletesOnlyTheReductionsOwnTotalisers)
{
    // Printer "001" of two shops, the same day, both typed.
    fiscal::DigitacaoReducao outra = diaTipico();
    // Same printer number and day in another branch, told apart by serial and branch. Neither
    // entry is refused, unlike a repeat of the same printer.
    outra.numeroSerie = QStringLiteral("EL0911BR00000005678");
    ASSERT_FALSE(fiscal::gravarDigitacao(testkit::db(), QStringLiteral("00002"), outra, QTime(19, 0, 0)));
    ASSERT_FALSE(fiscal::gravarDigitacao(testkit::db(), QStringLiteral("00001"), diaTipico(), QTime(19, 0, 0)));
    const DataSet todos = fiscal::reducoesDoMes(testkit::db(), 12, 2026, QString());
    ASSERT_EQ(todos.recordCount(), 2);
    EXPECT_EQ(fiscal::reducoesDoMes(testkit::db(), 11, 2026, QString()).recordCount(), 0);
    EXPECT_EQ(fiscal::reducoesDoMes(testkit::db(), 12, 2026, QStringLiteral("002")).recordCount(), 0);
    // Seven and not fourteen: day and printer number are shared by both shops, so branch and
    // serial have to narrow the search.
    EXPECT_EQ(fiscal::totalizadoresDaReducao(testkit::db(), QDate(2026, 12, 9), QStringLiteral("001"),
                                             QStringLiteral("00002"), outra.numeroSerie)
                  .recordCount(),
              7);

    // An operator without the manager's right whose release is refused deletes nothing.
    testkit::db().exec(QStringLiteral("update senhas set gerente='N'"));
    T_frmmapaResumoECF mapa;
    testkit::mostrar(mapa);
    testkit::clicar(mapa.btMostrar);
    clicarLinha(mapa.DBGrid1, 1);
    testkit::clicar(mapa.btExcluir);
    EXPECT_EQ(responder->dialogCount(), 1); // the release, refused
    // The delete question was not asked, so the right is checked before it.
    EXPECT_TRUE(responder->texts().isEmpty());
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from `60m`")).toInt(), 2);

    testkit::db().exec(QStringLiteral("update senhas set gerente='S'"));
    // Deletion goes by the row's own key, so the key of shop 00001 is looked up first. Its seven
    // totalisers go with it and the seven of 00002 must stay, though day and printer number are
    // the same.
    const qint64 inc =
        testkit::db().scalar(QStringLiteral("select inc from `60m` where codigofilial='00001'")).toLongLong();
    fiscal::excluirReducao(testkit::db(), inc);
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, count(*) from `60a` group by codigofilial")),
              (QStringLiteral("00002 7")).toStdString());
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial from `60m`")), "00002");
}

} // namespace fiscaltest
