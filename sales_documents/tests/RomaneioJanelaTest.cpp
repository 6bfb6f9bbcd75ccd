// The delivery windows driven as a person does: a carrier and its vehicle registered with keys (the
// state and CNPJ checks on the way); a manifest created for them, one document added by number and one
// from the document list, the sequence typed, the listing and labels previewed, the manifest closed and
// both documents delivered; the document list's delivery keys and Alt+C; the loading list and the
// depot's delivery list and labels.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/T_FrmDocs.h"
#include "sales_documents/screens/T_frmRomaneio.h"
#include "sales_documents/screens/T_frmRomaneioCarregamento.h"
#include "sales_documents/screens/T_frmTransportadoras.h"
#include "sales_documents/screens/T_frmaentregar.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <QAction>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace romaneio_janela_test {

using namespace testkit;
using documentos_teste::DocumentosBase;
using documentos_teste::kIp;

// Fixture for tests that work the windows through keys and clicks. A test reads what the user
// would see from the widgets and from the messages kept by Responder, then checks what was stored
// with linhas, whose expected strings hold the columns of a row joined by single spaces.
class RomaneioJanelaTest : public DocumentosBase {
protected:
    // The base set-up has to come first, because the statements below build on its rows: the
    // update of customer 7 would change nothing if that customer were not there yet.
    void SetUp() override
    {
        DocumentosBase::SetUp();
        // Several tests count rows or read these tables without a filter, such as "select count(*)
        // from remessa", so a row left by an earlier test would change their results.
        testkit::clearTables({"senhas", "ecf", "filiais", "contromaneio", "romaneio", "transportadoras", "veiculos",
                              "remessa", "contasbanco"});
        definirConexao(testkit::databaseSettings());
        // The windows are built without arguments, so branch, operator and station reach them
        // through these globals. They must agree with the rows inserted below: ANA in senhas, kIp
        // in ecf and 00001 in filiais.
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = kIp;
        glb_caixaAberto = 1;
        // Today is taken from the database, as the documents are dated with its current_date. The
        // period tests subtract days from this value, and a client clock on another day could
        // shift their range.
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
        c.exec(QStringLiteral("insert into senhas (operador, senha, pesquisadocs, relvendas, romaneio, entregaposterior, "
                              "concluirentrega) values ('ANA', '', 'S', 'S', 'S', 'S', 'S')"));
        c.exec(QStringLiteral("insert into ecf (id) values (:ip)"), {{"ip", kIp}});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values ('00001', 'MATRIZ', "
                              "'LOJA MODELO')"));
        // These two data sets are filled by the selects at this moment. The ecf one has to come
        // after the insert above, or it would hold no row for this station.
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        _dm5().ClientDataSetECF = c.select(QStringLiteral("select * from ecf where id=:ip"), {{"ip", kIp}});
        // Together with the street from the base data this gives the address "RUA A 12 RECIFE",
        // which the manifest test expects on a document that has no delivery address of its own.
        c.exec(QStringLiteral("update clientes set numero='12', cidade='RECIFE', bairro='CENTRO' where Codigo=7"));
    }
    // A document of today by ANA for customer 7: A1 x 2 travelling, B2 x 1 not.
    void documento(int n, const char* endereco = "")
    {
        // The document starts unmarked and undelivered. Its total of 60 is the sum of the two
        // items below, 40 and 20. An empty endereco leaves the delivery address to be taken from
        // the customer.
        c.exec(QStringLiteral("insert into contdocs (documento, data, codigofilial, operador, nome, codigocliente, "
                              "enderecoentrega, romaneio, entregaconcluida, total, concluido) values (:d, current_date, "
                              "'00001', 'ANA', 'MARIA', 7, :e, 'N', 'N', 60, 'S')"),
               {{"d", n}, {"e", QString::fromLatin1(endereco)}});
        // The items carry their own romaneio flag, apart from the one on the document: A1 starts
        // with 'S' and B2 with 'N' although contdocs holds 'N'. Tests that mark or list items
        // depend on this difference.
        c.exec(QStringLiteral("insert into venda (documento, data, codigofilial, codigo, produto, quantidade, custo, "
                              "nrcontrole, cancelado, unidade, romaneio, embalagem, total, operador) values (:d, "
                              "current_date, '00001', 'A1', 'PRODUTO A1', 2, 5, 1, 'N', 'UN', 'S', 1, 40, 'ANA'), (:d, "
                              "current_date, '00001', 'B2', 'PRODUTO B2', 1, 5, 2, 'N', 'UN', 'N', 1, 20, 'ANA')"),
               {{"d", n}});
    }
    // Flattens a previewed report to plain text for searching. Every line or drawn text ends in a
    // line break, so a searched phrase is found only if it lies within one line or one drawn text.
    static QString textoDa(const report::Document& d)
    {
        QString t;
        for (const QStringList& p : d.textPages)
            t += p.join(QLatin1Char('\n')) + QLatin1Char('\n');
        // Text pages win: when the report has them, its drawn pages are not read at all.
        if (!d.textPages.empty())
            return t;
        // Drawn texts come out in the order of the operations, not by their position on the page,
        // so comparing two positions in the result compares the drawing order. Operations that are
        // not text are skipped.
        for (const report::Page& p : d.pages)
            for (const report::Op& op : p.ops)
                if (const auto* txt = std::get_if<report::TextOp>(&op))
                    t += txt->text + QLatin1Char('\n');
        return t;
    }
};

TEST_F(RomaneioJanelaTest, CadastraTransportadoraEVeiculoComTeclas)
{
    // Declared before the window, so it is destroyed after it and outlives the handlers that
    // capture it by reference.
    Responder r;
    T_frmTransportadoras w;
    mostrar(w);
    EXPECT_EQ(w.lblstatus->text(), QStringLiteral("0 transportadoras cadastradas;"));
    // The handler must be registered before the key that opens the form. That key press returns
    // only after the form has closed, so all the typing inside the form has to happen in here.
    r.onDialog([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("T_frmTranspCad"));
        mostrar(d);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtRazao"));
        digitarEnter(QStringLiteral("Trans Log Ltda"));
        digitarEnter(QStringLiteral("translog"));
        digitarEnter(QStringLiteral("Rua do Porto"));
        digitarEnter(QStringLiteral("100"));
        digitarEnter(QStringLiteral("Centro"));
        // Five boxes were passed with Enter, so the state is the sixth stop; this pins the Enter
        // order of the form.
        EXPECT_EQ(nomeFocado(), QStringLiteral("TxtEstado"));
        // A code that is no state: refused, the focus stays.
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(QStringLiteral("XX"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Estado 'XX' não existe !"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("TxtEstado"));
        // Ctrl+A selects the refused "XX" so that the next typing replaces it; without it the box
        // would hold both codes.
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(QStringLiteral("PE"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCidade"));
        digitarEnter(QStringLiteral("Recife"));
        digitarEnter(QStringLiteral("50000000"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCnpj"));
        // The last check digit is wrong. For 112223330001 the first weighted sum is 102, remainder
        // 3 by 11, giving 8; the second is 120, remainder 10, giving 1. The number therefore ends
        // in 81, and 82 fails on its second digit.
        digitarEnter(QStringLiteral("11222333000182"));
        EXPECT_EQ(r.lastText(), QStringLiteral("CNPJ Errado !"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtCnpj"));
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(QStringLiteral("11222333000181"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtInscricao"));
        tecla(Qt::Key_C, Qt::AltModifier); // "&Confirmar"
        // Confirming has already closed the form with its own result, so that result is handed
        // back instead of one chosen by the test.
        return d.result();
    });
    tecla(Qt::Key_C, Qt::AltModifier); // "&Cadastrar"
    EXPECT_EQ(r.lastText(), QStringLiteral("Transportadora cadastrada com sucesso !"));
    // The texts were typed in mixed case and are stored in capitals. The branch was not typed: it
    // comes from the session globals.
    EXPECT_EQ(linhas("select codigofilial, razaosocial, fantasia, endereco, numero, bairro, estado, cidade, cep, cnpj "
                     "from transportadoras"),
              QStringList{"00001 TRANS LOG LTDA TRANSLOG RUA DO PORTO 100 CENTRO PE RECIFE 50000000 11222333000181"});
    // The count in the label goes from 0 to 1 without the window being reopened, so it is
    // refreshed once the form is confirmed.
    EXPECT_EQ(w.lblstatus->text(), QStringLiteral("1 transportadoras cadastradas;"));

    // Its vehicles: Tab to "Veículos", Enter; a vehicle typed with a hyphen in the plate.
    r.onDialog([&](QDialog& lista) {
        // Two dialogs are nested here, the vehicle list and the form opened from it. The form's
        // handler is registered inside the list's handler, before the Alt+C that needs it.
        EXPECT_EQ(lista.objectName(), QStringLiteral("T_frmveiculos"));
        mostrar(lista);
        r.onDialog([&](QDialog& d) {
            mostrar(d);
            EXPECT_EQ(nomeFocado(), QStringLiteral("txtVeic"));
            digitarEnter(QStringLiteral("bau"));
            digitarEnter(QStringLiteral("abc-1234"));
            digitarEnter(QStringLiteral("joao"));
            digitarEnter(QStringLiteral("1500,5"));
            tecla(Qt::Key_C, Qt::AltModifier);
            return d.result();
        });
        // Opens the vehicle form and runs the inner handler to its end; only then does the next
        // key reach the list again and close it.
        tecla(Qt::Key_C, Qt::AltModifier);
        tecla(Qt::Key_F, Qt::AltModifier); // "&Fechar"
        return lista.result();
    });
    // Starting from the grid makes the Tab count fixed: four steps lead to the vehicles button.
    // The focus is checked before Enter, since Enter would otherwise act on whatever control
    // happened to be reached.
    w.DBGrid1->setFocus();
    for (int i = 0; i < 4; ++i)
        tecla(Qt::Key_Tab);
    EXPECT_EQ(focado(), static_cast<QWidget*>(w.BitBtn1));
    tecla(Qt::Key_Return);
    // The join finds the row only if the window linked the vehicle to the selected carrier.
    // "1500,5" is stored as 1500.50 and the plate loses its hyphen. DIESEL and PE were never
    // typed, so the form supplies them.
    EXPECT_EQ(linhas("select v.veiculo, v.placa, v.motorista, v.capacidadekg, v.combustivel, v.estadoplaca from veiculos "
                     "v join transportadoras t on t.inc=v.idtransportadora"),
              QStringList{"BAU ABC1234 JOAO 1500.50 DIESEL PE"});

    // Deleting the carrier leaves its vehicle.
    r.answer(true);
    tecla(Qt::Key_X, Qt::AltModifier); // "E&xcluir"
    // The whole list of messages is searched because the question need not be the last text shown
    // after the deletion.
    EXPECT_EQ(r.texts().contains(QStringLiteral("Excluir a transportadora : TRANSLOG ?")), true);
    EXPECT_EQ(linhas("select count(*) from transportadoras"), QStringList{"0"});
    EXPECT_EQ(linhas("select count(*) from veiculos"), QStringList{"1"});
}

// In the carrier form a comma typed in any box is the program's decimal point, as the point itself.
TEST_F(RomaneioJanelaTest, VirgulaDigitadaNaTransportadoraViraPonto)
{
    Responder r;
    T_frmTransportadoras w;
    mostrar(w);
    r.onDialog([&](QDialog& d) {
        mostrar(d);
        // The comma is placed in name, street, number, city and observation in turn, to show that
        // the replacement does not depend on the box being numeric.
        digitarEnter(QStringLiteral("Trans, Log"));
        digitarEnter(QStringLiteral("translog"));
        digitarEnter(QStringLiteral("Rua do Porto, 10"));
        digitarEnter(QStringLiteral("1,5"));
        digitarEnter(QStringLiteral("Centro"));
        digitarEnter(QStringLiteral("PE"));
        digitarEnter(QStringLiteral("Recife, Boa Vista"));
        // The observation box is reached by a click, which leaves out the boxes between the city
        // and it; the form is confirmed with those never visited.
        clicarEm(d.findChild<QPlainTextEdit*>(QStringLiteral("memObs")));
        digitar(QStringLiteral("Entrega 2,5 t"));
        tecla(Qt::Key_C, Qt::AltModifier); // "&Confirmar"
        return d.result();
    });
    tecla(Qt::Key_C, Qt::AltModifier); // "&Cadastrar"
    EXPECT_EQ(r.lastText(), QStringLiteral("Transportadora cadastrada com sucesso !"));
    // Each comma became a point, "1,5" giving 1.5. The observation keeps its small letters, while
    // the other texts are stored in capitals.
    EXPECT_EQ(linhas("select razaosocial, endereco, numero, cidade, obs from transportadoras"),
              QStringList{"TRANS. LOG RUA DO PORTO. 10 1.5 RECIFE. BOA VISTA Entrega 2.5 t"});
}

TEST_F(RomaneioJanelaTest, RomaneioDoInicioAoEncerramento)
{
    // The key is fixed at 5 so that the vehicle below can refer to it. The two names differ on
    // purpose: the carrier box is later given TRANSLOG, which is the fantasia and not the
    // razaosocial.
    c.exec(QStringLiteral("insert into transportadoras (inc, fantasia, razaosocial) values (5, 'TRANSLOG', 'TRANS LOG')"));
    c.exec(QStringLiteral("insert into veiculos (idtransportadora, veiculo, placa) values (5, 'BAU', 'ABC1234')"));
    // One document without a delivery address and one with it, so that both ways of filling the
    // manifest's address are covered.
    documento(700);
    documento(701, "RUA NOVA");
    Responder r;
    T_frmRomaneio w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    EXPECT_EQ(w.txtnumero->text(), QStringLiteral("0"));
    // Opening 0: no manifest.
    tecla(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(r.lastText(), QStringLiteral("Romaneio não encontrado !"));

    // Carrier, vehicle (its plate comes with it), distance, observation; then "Criar Novo Romaneio".
    for (int i = 0; i < 3; ++i)
        tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboTransp"));
    digitarEnter(QStringLiteral("NINGUEM"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Transportadora não encontrada!"));
    // The unknown carrier is still in the box; selecting it lets the next name replace it.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("TRANSLOG"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboVeic"));
    digitarEnter(QStringLiteral("BAU"));
    // The plate was not typed: choosing the vehicle brought it from the veiculos row. The Enter
    // that follows merely passes over the filled box to the distance.
    EXPECT_EQ(w.txtplaca->text(), QStringLiteral("ABC1234"));
    tecla(Qt::Key_Return);
    digitarEnter(QStringLiteral("30"));
    digitar(QStringLiteral("portão azul"));
    // Five steps back from the observation: distance, plate, vehicle, carrier, and then the button
    // that creates the manifest.
    for (int i = 0; i < 5; ++i)
        tecla(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focado(), static_cast<QWidget*>(w.btNovo));
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), QStringLiteral("Criar Romaneio ? "));
    // The number is given by the database on insertion, so it is read from the window and not
    // assumed. The checks further down, including the one on the document list, are built on it.
    const QString numero = w.txtnumero->text();
    EXPECT_EQ(linhas("select inc, transportadora, veiculo, placa, distanciakm, observacao, finalizado from contromaneio"),
              QStringList{numero + " TRANSLOG BAU ABC1234 30.00 portão azul N"});
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Aberto"));

    // One document by its number ("&Imprimir" shares the letter of "&Incluir Doc": a click) ...
    clicar(w, QStringLiteral("Incluir Doc"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDoc"));
    // The first Enter leaves the number box for the confirm button, and the separate Enter below
    // presses that button.
    digitarEnter(QStringLiteral("700"));
    tecla(Qt::Key_Return); // "&Confirmar"
    EXPECT_EQ(w.DBGrid1->rowCount(), 1);
    // The focus is back on the number box, so further documents can be entered without touching
    // the mouse.
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDoc"));
    // ... the same again is refused ...
    tecla(Qt::Key_A, Qt::ControlModifier);
    // The refusal already comes when the number is entered; the confirm button is not pressed this
    // time.
    digitarEnter(QStringLiteral("700"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Documento já incluído ou romaneio já finalizado deste documento !"));
    // ... and one from the document list (F2), put on this manifest by the list's own F2.
    r.onDialog([&](QDialog& d) {
        // The cast to a reference throws if another kind of dialog opens, so the test cannot go on
        // with the wrong window.
        auto& lista = dynamic_cast<T_FrmDocs&>(d);
        mostrar(lista);
        // The list is told the manifest's number before it is shown. This is what makes its F2 add
        // the document to the manifest as well as mark it.
        EXPECT_EQ(lista.NumeroRomaneio, numero.toInt());
        // Both documents are listed on opening, even 700 which is already on the manifest; the
        // filter below narrows the list to 701 before F2 acts on it.
        EXPECT_EQ(lista.docs().recordCount(), 2);
        digitar(QStringLiteral("701"));
        tecla(Qt::Key_F, Qt::AltModifier); // "&Filtrar"
        tecla(Qt::Key_F2);
        EXPECT_EQ(r.lastText(), QStringLiteral("Marcar todos os itens para serem entregues ?"));
        tecla(Qt::Key_S, Qt::AltModifier); // "&Sair"
        return d.result();
    });
    tecla(Qt::Key_F2);
    // The number comes back from the list into the box.
    EXPECT_EQ(w.txtDoc->text(), QStringLiteral("701"));
    // A fatal check, because the typing below needs two rows in the grid.
    ASSERT_EQ(w.DBGrid1->rowCount(), 2);
    clicar(w, QStringLiteral("Cancelar"));
    // Both ways of adding a document, by its number and through the list, leave the same mark on
    // it.
    EXPECT_EQ(linhas("select documento, romaneio from contdocs order by documento"), (QStringList{"700 S", "701 S"}));
    // The customer's address became 700's delivery address.
    EXPECT_EQ(linhas("select endereco, numero, cidade from romaneio order by documento"),
              (QStringList{"RUA A 12 RECIFE", "RUA NOVA  "}));

    // The sequence typed into the list (rows by city, address: 701 first).
    w.DBGrid1->setFocus();
    // Document 701 has an empty city and so stands in row 0, before RECIFE. Row 0 gets 2 and row 1
    // gets 1, which turns the order round. The Down and Up keys leave the edited cell, so that its
    // value is taken.
    w.DBGrid1->setCurrentCell(0, 1);
    digitar(QStringLiteral("2"));
    tecla(Qt::Key_Down);
    digitar(QStringLiteral("1"));
    tecla(Qt::Key_Up);
    // The typed sequence has raised this flag; the stored ordem values are checked after the
    // printing below, which saves them.
    EXPECT_EQ(w.gravarseq, 1);

    // The listing, saved first, then the labels of the same rows.
    QString listagem;
    int paginasEtiquetas = 0;
    // The two handlers are used in the order they are registered: the first dialog is the listing,
    // the second the labels. Nothing in them closes the preview, so each returns Accepted itself.
    r.onDialog([&](QDialog& d) {
        listagem = textoDa(dynamic_cast<report::PreviewWindow&>(d).document());
        return int(QDialog::Accepted);
    });
    r.onDialog([&](QDialog& d) {
        paginasEtiquetas = dynamic_cast<report::PreviewWindow&>(d).document().pageCount();
        return int(QDialog::Accepted);
    });
    // The menu entry is looked up by its text, so the string has to match the menu's wording,
    // double blank included.
    escolherNoMenu(botao(w, QStringLiteral("Imprimir")), QStringLiteral("Listagem  detalhada de de produtos"));
    // Printing saved the sequence: 700 now has 1 and 701 has 2, the reverse of the rows in the
    // grid.
    EXPECT_EQ(linhas("select documento, ordem from romaneio order by documento"), (QStringList{"700 1", "701 2"}));
    EXPECT_TRUE(listagem.contains(QStringLiteral("Numero romaneio :") + numero)) << listagem.toStdString();
    EXPECT_LT(listagem.indexOf(QStringLiteral("Documento : 700")), listagem.indexOf(QStringLiteral("Documento : 701")));
    // 700's B2 does not travel; 701's does (the list's F2 marked all its items).
    EXPECT_EQ(listagem.count(QStringLiteral("PRODUTO B2")), 1);
    EXPECT_EQ(r.lastText(), QStringLiteral("Imprimir Etiquetas ?"));
    // The labels of both documents fit on one page.
    EXPECT_EQ(paginasEtiquetas, 1);

    // Closing: both documents delivered, B2 too; the manifest shows closed.
    clicar(w, QStringLiteral("Encerrar"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Encerrar o romaneio ? "));
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Finalizado"));
    EXPECT_TRUE(w.pnlEnc->isVisible());
    // With the button disabled, a closed manifest cannot be closed a second time from this window.
    EXPECT_FALSE(w.btEncerrar->isEnabled());
    EXPECT_EQ(linhas("select documento, entregaconcluida from contdocs order by documento"),
              (QStringList{"700 S", "701 S"}));
    // The closing records the operator, taken from the session.
    EXPECT_EQ(linhas("select finalizado, operadorencerramento from contromaneio"), QStringList{"S ANA"});
}

TEST_F(RomaneioJanelaTest, TeclasDeEntregaDaListaDeDocumentos)
{
    documento(800);
    Responder r;
    T_FrmDocs w;
    mostrar(w);
    // Nothing listed yet: refused.
    tecla(Qt::Key_F4);
    // Opened on its own, the list starts empty, unlike when the manifest window opens it. F4 and
    // F2 both need a selected document and give the same refusal.
    EXPECT_EQ(r.lastText(), QStringLiteral("Selecione um documento !"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(r.lastText(), QStringLiteral("Selecione um documento !"));

    digitar(QStringLiteral("800"));
    tecla(Qt::Key_F, Qt::AltModifier);
    const QStringList antes = linhas("select romaneio from contdocs where documento=800 union all select romaneio "
                                     "from venda where documento=800");
    // F2 is a toggle. The document's own mark is 'N', so it asks to mark; the next press finds 'S'
    // and asks to unmark.
    tecla(Qt::Key_F2);
    EXPECT_EQ(r.lastText(), QStringLiteral("Marcar todos os itens para serem entregues ?"));
    // B2 started with 'N', so marking raises every item and not just the document.
    EXPECT_EQ(linhas("select romaneio from venda where documento=800"), (QStringList{"S", "S"}));
    // The row on screen follows the change without filtering again, and the next F2 relies on that
    // mark.
    EXPECT_EQ(w.docs().field(0, QStringLiteral("romaneio")).asString(), QStringLiteral("S"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(r.lastText(), QStringLiteral("Desmarcar todos os itens para serem entregues ?"));
    // The plain "union all" keeps repeated values, giving one 'N' for the document and one for
    // each item; "union" would fold the three into one. A1 does not get its first 'S' back.
    EXPECT_EQ(linhas("select romaneio from contdocs where documento=800 union all select romaneio from venda where "
                     "documento=800"),
              (QStringList{"N", "N", "N"}));
    EXPECT_EQ(linhas("select count(*) from romaneio"), QStringList{"0"}); // not the manifest's picker
    EXPECT_NE(antes, QStringList{});

    // F4: every item to the depot; F9: the delivery concluded; then nothing more.
    tecla(Qt::Key_F4);
    // All items go to the depot with their full quantities, although the F2 above has just left
    // both with 'N'.
    EXPECT_EQ(linhas("select codigo, quantidadeaentregar from itensaentregar order by codigo"),
              (QStringList{"A1 2.00", "B2 1.00"}));
    tecla(Qt::Key_F9);
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma entrega de todos os ítens deste documento ?"));
    EXPECT_EQ(linhas("select entregaconcluida from contdocs where documento=800"), QStringList{"S"});
    tecla(Qt::Key_F9);
    // The conclusion is final for the keys: F9 and F2 are both refused, each with its own message.
    EXPECT_EQ(r.lastText(), QStringLiteral("Documento com entrega concluída !"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(r.lastText(), QStringLiteral("Documento com entrega já finalizada."));
}

// Alt+C: a credit sale's three instalments become three remittance rows with consecutive numbers; again
// nothing new; a cash sale shows its message and no collection screen.
TEST_F(RomaneioJanelaTest, EnviaParaCobrancaComAltC)
{
    // The account's next number is 500, so the three instalments should take 500, 501 and 502.
    c.exec(QStringLiteral("insert into contasbanco (conta, descricao, banco, codigobanco, agencia, tipo, codigofilial, "
                          "grupo, cobrebemproximonumero) values ('45678-9', 'COBRANCA', 'BANCO', 1, '1234', 'CORRENTE', "
                          "'00001', '01', 500)"));
    // The branch names the account by its conta, which must equal the one inserted above for the
    // numbering to be found.
    c.exec(QStringLiteral("update filiais set conta='45678-9' where codigofilial='00001'"));
    // Two sales that differ only in what follows: 900 gets instalments and 901 none, which makes
    // 901 the cash sale.
    documento(900);
    documento(901);
    // Instalment p falls due p months from today, and three times 20 makes the document's total of
    // 60.
    for (int p = 1; p <= 3; ++p)
        c.exec(QStringLiteral("insert into crmovclientes (codigofilial, documento, nome, codigo, datacompra, vencimento, "
                              "valor, valoratual, parcela) values ('00001', 900, 'MARIA', 7, current_date, current_date + "
                              "interval :m month, 20, 20, :p)"),
               {{"m", p}, {"p", p}});
    int telas = 0;
    // The collection screen is replaced by a counter, so the test can tell whether it would have
    // opened without showing it.
    documentos::telasExternas().cobranca = [&](QWidget*) { ++telas; };
    Responder r;
    T_FrmDocs w;
    mostrar(w);
    digitar(QStringLiteral("900"));
    tecla(Qt::Key_F, Qt::AltModifier);
    tecla(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(r.lastText(), QStringLiteral("Enviar documento para cobrança ? "));
    // The comparisons in the select come back as 1 when true. They check that each due date is
    // that of its instalment and that the rows were processed today.
    EXPECT_EQ(linhas("select documento, codigocliente, parcela, nossonumero, situacao, datavencimento=current_date + "
                     "interval parcela month, dataprocessamento=current_date from remessa order by nossonumero"),
              (QStringList{"900 7 1 500 1 1 1", "900 7 2 501 1 1 1", "900 7 3 502 1 1 1"}));
    EXPECT_EQ(telas, 1);
    tecla(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(linhas("select count(*) from remessa"), QStringList{"3"});
    // Sending again adds no rows but still opens the collection screen.
    EXPECT_EQ(telas, 2);

    // The box still holds 900; focusing it and selecting its text lets 901 replace it.
    w.txtDoc->setFocus();
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("901"));
    tecla(Qt::Key_F, Qt::AltModifier);
    tecla(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(r.lastText(), QStringLiteral("Este documento não possui parcelas no crediário!"));
    EXPECT_EQ(telas, 2);
    // The hook outlives this test while its lambda refers to the local counter, so it is taken out
    // before that counter disappears.
    documentos::telasExternas().cobranca = nullptr;
}

// The collection command is shown as the window's other commands are: in "Ajuda" with its key, and in
// the grid's pop-up menu, which sends the document as Alt+C does.
TEST_F(RomaneioJanelaTest, OComandoDeCobrancaApareceComSuaTecla)
{
    c.exec(QStringLiteral("insert into contasbanco (conta, descricao, banco, codigobanco, agencia, tipo, codigofilial, "
                          "grupo, cobrebemproximonumero) values ('45678-9', 'COBRANCA', 'BANCO', 1, '1234', 'CORRENTE', "
                          "'00001', '01', 500)"));
    c.exec(QStringLiteral("update filiais set conta='45678-9' where codigofilial='00001'"));
    documento(900);
    // One instalment is enough here, due today; the test is about the command and not the
    // numbering.
    c.exec(QStringLiteral("insert into crmovclientes (codigofilial, documento, nome, codigo, datacompra, vencimento, "
                          "valor, valoratual, parcela) values ('00001', 900, 'MARIA', 7, current_date, current_date, 20, 20, 1)"));
    int telas = 0;
    documentos::telasExternas().cobranca = [&](QWidget*) { ++telas; };
    Responder r;
    T_FrmDocs w;
    mostrar(w);
    clicarEm(w.btAjuda);
    EXPECT_EQ(r.lastText(), QStringLiteral("F2 - Marcar documento para entrega\r\nF3 - Visualizar observação\r\n"
                                           "Alt+C - Enviar para cobrança (boletos)"));
    // The entry is searched by its full text, in which a tab separates the name from the key.
    QAction* enviar = nullptr;
    for (QAction* a : w.PopGeral->actions())
        if (a->text() == QStringLiteral("Enviar para cobrança (boletos)\tAlt+C"))
            enviar = a;
    // Stops the test if the entry is absent, since it is used through the pointer below.
    ASSERT_NE(enviar, nullptr);
    // The help button was clicked just before, so the focus is put back in the number box before
    // typing.
    w.txtDoc->setFocus();
    digitar(QStringLiteral("900"));
    tecla(Qt::Key_F, Qt::AltModifier);
    // Runs the menu entry directly, without opening the menu or pressing the key, so the row below
    // is due to the entry itself.
    enviar->trigger();
    EXPECT_EQ(linhas("select documento, nossonumero from remessa"), QStringList{"900 500"});
    EXPECT_EQ(telas, 1);
    documentos::telasExternas().cobranca = nullptr;
}

TEST_F(RomaneioJanelaTest, ListagensDeCarregamentoEDeEntrega)
{
    documento(950);
    // Marks the document and names its receiver, which the delivery list below must show. The
    // items' flags stay as they were, so A1 travels and B2 does not.
    c.exec(QStringLiteral("update contdocs set romaneio='S', responsavelreceber='JOSE', enderecoentrega='RUA A' where "
                          "documento=950"));
    // The two weights differ so that the total tells which is used: 2 units x 1.5 net give
    // 3.000Kg, while the gross weight would give 4.
    c.exec(QStringLiteral("update produtos set pesoliquido=1.5, pesobruto=2 where codigo='A1'"));
    Responder r;
    T_frmRomaneioCarregamento w;
    mostrar(w);
    // The window opens in the mode that selects by document number, so the period boxes are
    // hidden.
    EXPECT_FALSE(w.GrpPeriodo->isVisible());
    QString previa;
    // Registers a handler for one preview. It is called anew before each listing that should open
    // one, and not before those that should be refused.
    const auto capturar = [&] {
        r.onDialog([&](QDialog& d) {
            previa = textoDa(dynamic_cast<report::PreviewWindow&>(d).document());
            return int(QDialog::Accepted);
        });
    };
    // Without the first number: refused, focus on it.
    clicar(w, QStringLiteral("Listagem Carregamento"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Digite o número do documento inicial !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDocI"));
    digitarEnter(QStringLiteral("950")); // the final number follows the first
    EXPECT_EQ(w.txtDocF->text(), QStringLiteral("950"));
    capturar();
    clicar(w, QStringLiteral("Listagem Carregamento"));
    EXPECT_TRUE(previa.contains(QStringLiteral("Romaneio de produtos para carregamento"))) << previa.toStdString();
    EXPECT_TRUE(previa.contains(QStringLiteral("PRODUTO A1")));
    // B2 is left out because its item flag is 'N', even though the document itself is marked.
    EXPECT_FALSE(previa.contains(QStringLiteral("PRODUTO B2")));
    EXPECT_TRUE(previa.contains(QStringLiteral("3.000Kg"))) << previa.toStdString();
    capturar();
    tecla(Qt::Key_L, Qt::AltModifier); // "&Listagem de Entrega"
    EXPECT_TRUE(previa.contains(QStringLiteral("Doc.: 950 Cliente: 7-MARIA"))) << previa.toStdString();
    EXPECT_TRUE(previa.contains(QStringLiteral("Recebedor: JOSE")));
    // By period, a day without documents.
    w.setTipo(0);
    // The range ends nine days ago and the document is dated today, so nothing matches and a
    // message comes in place of the preview.
    w.txtDatai->setDate(glb_data.addDays(-10));
    w.txtDataf->setDate(glb_data.addDays(-9));
    tecla(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhum ítem para entrega !"));
}

TEST_F(RomaneioJanelaTest, ListaEEtiquetasDoDeposito)
{
    documento(960);
    // The row is written straight to the depot table, with 2.5 pending out of 3, so that a result
    // based on the pending quantity differs from one based on the full one.
    c.exec(QStringLiteral("insert into itensaentregar (codigofilial, documento, cliente, codigocliente, codigo, "
                          "descricao, unidade, quantidade, quantidadeaentregar, data) values ('00001', 960, 'MARIA', 7, "
                          "'A1', 'PRODUTO A1', 'UN', 3, 2.5, current_date)"));
    Responder r;
    T_frmaentregar w;
    mostrar(w);
    QString previa;
    int paginas = 0;
    // The answer must be set before the key, since the question comes up while the listing is
    // being prepared.
    r.answer(false); // no page break
    r.onDialog([&](QDialog& d) {
        previa = textoDa(dynamic_cast<report::PreviewWindow&>(d).document());
        return int(QDialog::Accepted);
    });
    tecla(Qt::Key_L, Qt::AltModifier); // "&Listagem de Entrega"
    EXPECT_EQ(r.texts().contains(QStringLiteral("Imprimir com quebra de página ?")), true);
    EXPECT_TRUE(previa.contains(QStringLiteral("Relatorio de entrega de produtos do deposito"))) << previa.toStdString();
    EXPECT_TRUE(previa.contains(QStringLiteral("Documento : 960  Cliente: 7-MARIA")));
    r.onDialog([&](QDialog& d) {
        paginas = dynamic_cast<report::PreviewWindow&>(d).document().pageCount();
        return int(QDialog::Accepted);
    });
    escolherNoMenu(botao(w, QStringLiteral("Imprimir Etiquetas")), QStringLiteral("Etiqueta Contínua 15x7 cm"));
    // The number follows the pending 2.5, not the item's quantity of 3, and the half unit adds no
    // label.
    EXPECT_EQ(paginas, 2); // 2.5 units: two labels
    EXPECT_FALSE(w.btentregues->isEnabled());
    // A period without pending items.
    w.data1->setDate(glb_data.addDays(-10));
    // The item is dated today, so a range ending nine days ago holds nothing. No preview handler
    // is registered, as only the message should appear.
    w.data2->setDate(glb_data.addDays(-9));
    escolherNoMenu(botao(w, QStringLiteral("Imprimir Etiquetas")), QStringLiteral("Etiqueta laser mod 14"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhum ítem para entrega !"));
}

} // namespace romaneio_janela_test
