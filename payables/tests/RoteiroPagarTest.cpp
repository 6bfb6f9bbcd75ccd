// The payables' main road driven as a person drives it: a bill of 100.00 entered in three monthly
// instalments with keys and clicks, listed and totalled, two rows marked; another workstation's mark
// stays and cannot be taken.

#include "payables/ContasPagar.h"
#include "payables/Servicos.h"
#include "payables/screens/T_frmContasInclusao.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "payables/tests/PagarFixture.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace pagartest;

class RoteiroPagarTest : public PagarTest {
protected:
    void SetUp() override
    {
        PagarTest::SetUp();
        auto& c = testkit::db();
        c.exec(QStringLiteral("insert into fornecedores (empresa, cgc) values ('ACME', '12345678000190')"));
        c.exec(QStringLiteral("insert into setorcp (codigofilial, codigo, descricao) values ('00001', '1', 'GERAL')"));
        c.exec(QStringLiteral("insert into subsetorcp (codigo, descricao, codigofilial, codigosetor, descricaosetor,"
                              " contadebito) values ('1', 'LUZ', '00001', '1', 'GERAL', 'N')"));
    }

    // The supplier by its CNPJ (the search button), then the document and its amount, each with Enter.
    static void fornecedorDocumentoValor(T_frmContasInclusao& f, const QString& documento, const QString& valor)
    {
        testkit::digitar(QStringLiteral("12345678000190"));
        testkit::clicar(f.btProcuraFor); // the document box next
        testkit::digitarEnter(documento);
        testkit::digitarEnter(valor);
    }

    // From the interval on: Enter through the fields to the sector, GERAL and LUZ with the mouse, no change
    // of the due dates, "Incluir".
    static void setorEIncluir(T_frmContasInclusao& f, testkit::Responder& resp)
    {
        testkit::tecla(Qt::Key_Return); // interval 30 as it was: the first due date stays
        testkit::tecla(Qt::Key_Return); // "Dias corridos" unticked
        testkit::tecla(Qt::Key_Return); // no first-instalment value
        testkit::tecla(Qt::Key_Return); // no cheque
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboSetores"));
        testkit::escolherComMouse(f.cboSetores, QStringLiteral("1 - GERAL"));
        testkit::tecla(Qt::Key_Return);
        testkit::escolherComMouse(f.cboSubSetor, QStringLiteral("1 - LUZ"));
        resp.answer(false); // no change of the due dates
        testkit::clicar(f, QStringLiteral("Incluir"));
    }
};

TEST_F(RoteiroPagarTest, ABillOfThreeInstalmentsIsEnteredListedTotalledAndMarked)
{
    // Another workstation has marked an older bill of the same creditor.
    const qint64 outra = conta("OUTRA", "50.00", QDate(2026, 3, 1));
    Connection segunda(QStringLiteral("segunda"));
    segunda.setSettings(testkit::databaseSettings());
    ASSERT_EQ(payables::alternarMarca(segunda, outra, QStringLiteral("10.0.0.2")), payables::ResultadoMarca::Marcada);

    testkit::Responder resp;
    T_frmContasaPagar lista;
    testkit::mostrar(lista);
    EXPECT_EQ(lista.linhas().recordCount(), 1); // the older bill
    EXPECT_EQ(lista.txtTotalGeral->text(), QStringLiteral("50,00"));

    QString focoInicial;
    resp.onDialog([&](QDialog& d) {
        auto& f = static_cast<T_frmContasInclusao&>(d);
        testkit::mostrar(f);
        focoInicial = testkit::nomeFocado();
        fornecedorDocumentoValor(f, QStringLiteral("NF123"), QStringLiteral("100,00"));
        testkit::tecla(Qt::Key_Return); // document date
        testkit::tecla(Qt::Key_Return); // first due date
        testkit::tecla(Qt::Key_Return); // paper in hand: "Sim"
        testkit::digitarEnter(QStringLiteral("3"));
        setorEIncluir(f, resp);
        testkit::clicar(f, QStringLiteral("Fechar"));
        return f.result();
    });
    testkit::clicar(lista, QStringLiteral("Incluir"));

    EXPECT_EQ(focoInicial, QStringLiteral("txtCNPJ"));
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("O documento NF123 foi incluído  com sucesso !\r\rDeseja "
                                                       "Alterar Vencimentos?")});
    EXPECT_EQ(
        linhas(QStringLiteral("select documento, empresa, valor, nrparcela, vencimento, setor, codigoset,"
                              " subsetor, codigosubset, recebida, quitado, cancelado, marcado, operadorlancamento,"
                              " data from contaspagar where documento = 'NF123' order by Codigo")),
        (QStringList{"NF123 ACME 33.33 1/3 2026-03-10 GERAL 1 LUZ 1 S N N  ANA 2026-03-10",
                     "NF123 ACME 33.33 2/3 2026-04-10 GERAL 1 LUZ 1 S N N  ANA 2026-03-10",
                     "NF123 ACME 33.34 3/3 2026-05-10 GERAL 1 LUZ 1 S N N  ANA 2026-03-10"}));

    // Back on the list ("Todos não quitados."): the grid holds the rows its total adds up, the new
    // bill's instalments not yet due included.
    EXPECT_EQ(lista.lblTipoRel->text(), QStringLiteral("Todos não quitados."));
    EXPECT_EQ(lista.DBGrid1->model()->rowCount(), 4);
    EXPECT_EQ(lista.txtTotalGeral->text(), QStringLiteral("150,00"));

    // The creditor's open rows, whatever their due dates, and the totals.
    resp.clear();
    lista.cbofornecedor->setFocus();
    lista.cbofornecedor->lineEdit()->selectAll();
    testkit::digitar(QStringLiteral("ACME"));
    testkit::clicar(lista, QStringLiteral("Mostrar todas"));
    ASSERT_EQ(lista.linhas().recordCount(), 4);
    EXPECT_EQ(lista.txtTotalGeral->text(), QStringLiteral("150,00"));
    EXPECT_EQ(lista.txtTotalAtraso->text(), QStringLiteral("50,00"));
    // The bill's first instalment falls due today: not late.
    EXPECT_EQ(lista.Label2->text(), QStringLiteral("Atrasado até 10/03/26:"));

    // Rows in sector order then due date: the older bill first. Marking it is refused.
    lista.DBGrid1->setFocus();
    testkit::tecla(Qt::Key_F2);
    EXPECT_EQ(resp.lastText(), QStringLiteral("Documento marcado por outra estação! Ele só pode ser desmarcado nela."));
    testkit::tecla(Qt::Key_Down);
    testkit::tecla(Qt::Key_F2);
    testkit::tecla(Qt::Key_Down);
    testkit::tecla(Qt::Key_F2);
    EXPECT_EQ(lista.txtTotalMarcado->text(), QStringLiteral("66,66"));
    EXPECT_EQ(linhas(QStringLiteral("select documento, nrparcela, ip from contaspagar where marcado = 'X'"
                                    " order by Codigo")),
              (QStringList{"OUTRA  10.0.0.2", "NF123 1/3 10.0.0.1", "NF123 2/3 10.0.0.1"}));

    // A reload clears only this workstation's marks.
    testkit::clicar(lista, QStringLiteral("Mostrar todas"));
    EXPECT_EQ(linhas(QStringLiteral("select documento, ip from contaspagar where marcado = 'X'")),
              QStringList{"OUTRA 10.0.0.2"});
    EXPECT_EQ(lista.txtTotalMarcado->text(), QStringLiteral("0,00"));
}

// The first due date and the number of instalments entered by a click (on the middle of the date, past
// its year) and typed over what they showed: the bill is entered with the dates and instalments typed.
TEST_F(RoteiroPagarTest, TheFirstDueDateAndTheInstalmentsEnteredByAClickTakeWhatIsTyped)
{
    testkit::Responder resp;
    T_frmContasInclusao f;
    testkit::mostrar(f);
    fornecedorDocumentoValor(f, QStringLiteral("NF124"), QStringLiteral("100,00"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtDataDocumento"));
    testkit::clicarNoMeio(f.txtVencimento);
    testkit::digitar(QStringLiteral("20/04/2026"));
    EXPECT_EQ(f.txtVencimento->date(), QDate(2026, 4, 20));
    testkit::clicarNoMeio(f.txtparcel);
    testkit::digitar(QStringLiteral("2"));
    EXPECT_EQ(f.txtparcel->text(), QStringLiteral("2"));
    testkit::tecla(Qt::Key_Return);
    setorEIncluir(f, resp);

    EXPECT_EQ(linhas(QStringLiteral("select documento, valor, nrparcela, vencimento from contaspagar"
                                    " where documento = 'NF124' order by Codigo")),
              (QStringList{"NF124 50.00 1/2 2026-04-20", "NF124 50.00 2/2 2026-05-20"}));
}

// A CNPJ of no registered supplier: the bill is refused for want of a supplier and the window offers to
// register one from there; the supplier chosen in that register fills "Fornecedor :" and the bill goes in.
TEST_F(RoteiroPagarTest, AnUnregisteredSupplierIsRegisteredFromTheBill)
{
    testkit::db().exec(QStringLiteral("update senhas set estforn = 'S' where operador = 'ANA'"));
    int registros = 0;
    const auto antes = payables::servicos().escolherFornecedor;
    QString cnpjRecebido;
    payables::servicos().escolherFornecedor = [&](QWidget*, const QString& cnpj) {
        ++registros;
        cnpjRecebido = cnpj;
        testkit::db().exec(
            QStringLiteral("insert into fornecedores (empresa, cgc) values ('NOVA LTDA', '11222333000181')"));
        return QStringLiteral("NOVA LTDA");
    };
    testkit::Responder resp;
    T_frmContasInclusao f;
    testkit::mostrar(f);
    testkit::digitar(QStringLiteral("11222333000181"));
    testkit::tecla(Qt::Key_Return);
    testkit::digitarEnter(QStringLiteral("NF9"));
    testkit::digitarEnter(QStringLiteral("300,00"));
    EXPECT_TRUE(f.txtEmpresa->text().isEmpty());
    resp.answer(true); // "Deseja cadastrar um novo fornecedor ?"
    testkit::clicar(f, QStringLiteral("Incluir"));
    EXPECT_EQ(resp.texts(), (QStringList{QStringLiteral("Nome da empresa não pode ser vazio. Verifique!!"),
                                         QStringLiteral("Deseja cadastrar um novo fornecedor ?")}));
    EXPECT_EQ(registros, 1);
    EXPECT_EQ(cnpjRecebido, QStringLiteral("11222333000181")); // the register's new supplier starts with it
    EXPECT_EQ(f.txtEmpresa->text(), QStringLiteral("NOVA LTDA"));
    resp.clear();
    testkit::escolherComMouse(f.cboSetores, QStringLiteral("1 - GERAL"));
    testkit::escolherComMouse(f.cboSubSetor, QStringLiteral("1 - LUZ"));
    resp.answer(false); // no change of the due dates
    testkit::clicar(f, QStringLiteral("Incluir"));
    EXPECT_EQ(linhas(QStringLiteral("select documento, empresa, valor from contaspagar")),
              QStringList{"NF9 NOVA LTDA 300.00"})
        << resp.texts().join(QLatin1Char('|')).toStdString();
    payables::servicos().escolherFornecedor = antes;
}

// "1º Venc." typed, and "Intervalo dias:" passed as it is on the way, as the README's order goes: the
// date stays and the instalments fall from it. A changed interval moves it, from the date typed, and
// the window says so beside it.
TEST_F(RoteiroPagarTest, TheFirstDueDateTypedStaysUnlessTheIntervalChanges)
{
    testkit::Responder resp;
    T_frmContasInclusao f;
    testkit::mostrar(f);
    fornecedorDocumentoValor(f, QStringLiteral("NF7"), QStringLiteral("90,00"));
    testkit::tecla(Qt::Key_Return); // document date
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtVencimento"));
    testkit::digitar(QStringLiteral("20122026"));
    EXPECT_EQ(f.txtVencimento->date(), QDate(2026, 12, 20));
    testkit::tecla(Qt::Key_Return);
    testkit::tecla(Qt::Key_Return); // paper in hand: "Sim"
    testkit::digitarEnter(QStringLiteral("3"));
    testkit::tecla(Qt::Key_Return); // interval 30, passed
    EXPECT_EQ(f.txtVencimento->date(), QDate(2026, 12, 20));
    EXPECT_TRUE(f.lblVencimento->text().isEmpty());
    testkit::escolherComMouse(f.cboSetores, QStringLiteral("1 - GERAL"));
    testkit::escolherComMouse(f.cboSubSetor, QStringLiteral("1 - LUZ"));
    resp.answer(false); // no change of the due dates
    testkit::clicar(f, QStringLiteral("Incluir"));
    EXPECT_EQ(linhas(QStringLiteral("select nrparcela, vencimento from contaspagar where documento = 'NF7' "
                                    "order by codigo")),
              (QStringList{"1/3 2026-12-20", "2/3 2027-01-20", "3/3 2027-02-20"}));

    // The next bill: the interval changed to 15 moves the first due date 15 days and says so; passed again
    // unchanged, it stays; back to 30, it counts from the date as it was before the move.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCNPJ"));
    testkit::clicar(f.btProcuraFor);
    testkit::digitarEnter(QStringLiteral("NF8"));
    testkit::digitarEnter(QStringLiteral("30,00"));
    for (int i = 0; i < 3; ++i) // document date, first due date, paper in hand
        testkit::tecla(Qt::Key_Return);
    testkit::digitarEnter(QStringLiteral("1"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtintervalo"));
    testkit::digitarEnter(QStringLiteral("15"));
    EXPECT_EQ(f.txtVencimento->date(), QDate(2027, 1, 4));
    EXPECT_EQ(f.lblVencimento->text(), QStringLiteral("1º Venc. recalculado: 04/01/2027 (intervalo de 15 dias)"));
    testkit::tecla(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtintervalo"));
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(f.txtVencimento->date(), QDate(2027, 1, 4));
    testkit::tecla(Qt::Key_Tab, Qt::ShiftModifier);
    testkit::digitarEnter(QStringLiteral("30"));
    EXPECT_EQ(f.txtVencimento->date(), QDate(2027, 1, 19));
    EXPECT_EQ(f.lblVencimento->text(), QStringLiteral("1º Venc. recalculado: 19/01/2027 (intervalo de 30 dias)"));
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("O documento NF7 foi incluído  com sucesso !\r\rDeseja "
                                                       "Alterar Vencimentos?")});
}

