// The handlers of the supplier and manufacturer registers: lists and searches, insert, alteration
// with its renames, soft delete, export between the registers, field checks and the CNPJ look-up.
#include "core/DataModules.h"
#include "core/Parametros.h"
#include "core/Globals.h"
#include "core/ReferenciasLocais.h"
#include "core/Sessao.h"
#include "core/ValidaCPFCNPJ.h"
#include "core/ValidaIE.h"
#include "platform/ui/EncherLista.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/T_FrmFornecedores.h"
#include "purchasing/screens/T_frmPesquisaRFB.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using parceiros::Cadastro;

namespace tela_fornecedores_acoes {

// The register reads and writes in this file go through this connection; the one exception is the
// city list in eventFilter, which uses ConnecDm12.
Connection& conexao()
{
    return _dm().ConnecDm;
}

// Three suppliers give "3 fornecedores ", trailing space included. Writing the text to the label
// of the right tab is left to the caller.
QString rotuloQtd(Cadastro cad, int n)
{
    return QString::number(n) +
           (cad == Cadastro::Fornecedores ? QStringLiteral(" fornecedores ") : QStringLiteral(" fabricantes "));
}

// The comparison is exact, so "pe" does not match an entry "PE", and a list that has not been
// filled yet answers false for whatever text.
bool naLista(const QComboBox* c, const QString& t)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i) == t)
            return true;
    return false;
}

} // namespace tela_fornecedores_acoes
using namespace tela_fornecedores_acoes;

// The empty reading makes ler use the initial list, which also ends a search in force. The count
// comes from the list in memory, so after a failed reading it is still that of the old list.
void T_FrmFornecedores::recarregar(Cadastro cad)
{
    ler(cad, {});
    (cad == Cadastro::Fornecedores ? lblQtdFor : lblQtdFab)->setText(rotuloQtd(cad, lista(cad).recordCount()));
}

void T_FrmFornecedores::ler(Cadastro cad, compras::LeituraLista leitura)
{
    // The code of the current row has to be taken before the list is replaced. An empty list, or a
    // position past the end, leaves the variant invalid, and the new list then starts at row 0.
    const DataSet& antes = lista(cad);
    const QVariant atual = antes.isEmpty() || antes.eof() ? QVariant() : antes.field(QStringLiteral("codigo")).value();
    // The new list is built in a local first. If the reading throws, the assignments below are not
    // reached, so the old list, its stored reading and the grid still belong together.
    ui::comErroMostrado([&] {
        DataSet d = leitura ? leitura(conexao()) : parceiros::listaInicial(conexao(), cad);
        // With code 7 current, a new list that holds 7 keeps it current, and one without it starts
        // at row 0. This matters because closing the form hands the current row to the caller.
        if (!atual.isValid() || !d.locate(QStringLiteral("codigo"), atual))
            d.setCurrentRow(0);
        // The list and its reading are replaced together, and the reading is moved away only now
        // because it had to be called above.
        lista(cad) = std::move(d);
        (cad == Cadastro::Fornecedores ? compras::leituraFor() : compras::leituraFab()) = std::move(leitura);
        mostrarLista(cad);
    });
}

// ---- searches ----

void T_FrmFornecedores::buscar(Cadastro cad, const parceiros::Busca& b)
{
    // Unlike ler, a search does not look for the former row: it starts at the first one, which
    // Enter in the search box then picks. If the query throws, neither the list nor the stored
    // reading changes.
    ui::comErroMostrado([&] {
        lista(cad) = parceiros::buscar(conexao(), cad, b);
        lista(cad).first();
        (cad == Cadastro::Fornecedores ? compras::leituraFor() : compras::leituraFab()) = [cad, b](Connection& c) {
            // The register and the criteria are captured by value, because this reading can run
            // again at a later opening, when the caller's Busca no longer exists.
            return parceiros::buscar(c, cad, b);
        };
        mostrarLista(cad);
    });
}

// The button insists on some text, while typing searches with whatever is in the box, even after
// Backspace has emptied it.
void T_FrmFornecedores::SpeedButton1Click()
{
    if (txtbuscafor->text().isEmpty()) {
        aviso(QStringLiteral("Digite uma palavra para pesquisa !"), u'C');
        txtbuscafor->setFocus();
        return;
    }
    // The values go in by position. Two neighbours are both bool, so swapping those members in
    // Busca would change this search without a compile error.
    parceiros::Busca b{campoPesquisaFor,
                       txtbuscafor->text(),
                       parceiros::Comparacao::Contem,
                       chkFornecedoresExcluidos->isChecked(),
                       false,
                       50};
    buscar(Cadastro::Fornecedores, b);
    // buscar does not touch the count label, so each caller writes it after the search.
    lblQtdFor->setText(rotuloQtd(Cadastro::Fornecedores, compras::ClientDataSetFor().recordCount()));
}

void T_FrmFornecedores::SpeedButton2Click()
{
    if (txtbuscafab->text().isEmpty()) {
        aviso(QStringLiteral("Digite uma palavra para pesquisa !"), u'C');
        txtbuscafab->setFocus();
        return;
    }
    parceiros::Busca b{campoPesquisaFor,
                       txtbuscafab->text(),
                       parceiros::Comparacao::Contem,
                       chkFabricantesExcluidos->isChecked(),
                       true,
                       0};
    buscar(Cadastro::Fabricantes, b);
    lblQtdFab->setText(rotuloQtd(Cadastro::Fabricantes, compras::ClientDataSetFab().recordCount()));
}

// Typing in a search box: suppliers reload while the key goes down (containing the text so far,
// ordered) and when it comes up (beginning with the text now in the box); manufacturers on release.
void T_FrmFornecedores::buscarDigitando(Cadastro cad, bool soltando)
{
    // The press reaches eventFilter before the box has received the key. Typing "b" after "a"
    // therefore searches for "a" on the press and for "ab" on the release.
    const bool fornecedores = cad == Cadastro::Fornecedores;
    if (!fornecedores && !soltando)
        return;
    parceiros::Busca b;
    b.campo = fornecedores ? campoPesquisaFor : parceiros::Campo::Fantasia;
    b.texto = (fornecedores ? txtbuscafor : txtbuscafab)->text();
    // Manufacturers get here only on release and fail the supplier test, so they are searched with
    // Contem and ordered, as suppliers are on the press.
    b.comparacao = fornecedores && soltando ? parceiros::Comparacao::Comeca : parceiros::Comparacao::Contem;
    b.mostrarExcluidos = (fornecedores ? chkFornecedoresExcluidos : chkFabricantesExcluidos)->isChecked();
    b.ordenar = !(fornecedores && soltando);
    b.limite = 200;
    buscar(cad, b);
    // The count is written on release only, when the list answers the text that is now in the box.
    if (soltando)
        (fornecedores ? lblQtdFor : lblQtdFab)
            ->setText(QString::number(lista(cad).recordCount()) +
                      (fornecedores ? QStringLiteral(" fornecedores") : QStringLiteral(" fabricantes ")));
}

// ---- new row and insert ----

void T_FrmFornecedores::novo(Cadastro cad)
{
    tabelacad = parceiros::tabela(cad);
    lblTituloCadastro->setText(QStringLiteral("Cadastrando ") + tabelacad);
    // The reload drops an earlier search, and the two search boxes are emptied below to match.
    // clear() sends no key event, so emptying them does not start a search through eventFilter.
    recarregar(cad);
    btConfirmaFor->setVisible(true);
    btAlterarFor->setVisible(false);
    // The panel has to be cleared before the caller's CNPJ is put in, since limparPainel empties
    // that box too.
    limparPainel();
    if (cad == Cadastro::Fornecedores)
        maskCNPJ->setText(cnpjNovo);
    txtbuscafor->clear();
    txtbuscafab->clear();
    mostrarPainel(true);
    PageControl2->setCurrentIndex(0);
    txtrazaofor->setFocus();
}

void T_FrmFornecedores::BitBtn1Click()
{
    novo(Cadastro::Fornecedores);
}

void T_FrmFornecedores::BitBtn12Click()
{
    novo(Cadastro::Fabricantes);
}

// The text boxes are emptied, but state, street type and district type receive a default only when
// blank. A state "BA" left from the previous entry stays for the next one, while a blank one
// becomes "PE".
void T_FrmFornecedores::limparPainel()
{
    for (QLineEdit* e :
         {txtrazaofor, txtEmpresaFor, maskCNPJ, txtInsc, maskCPF, txtEndereco, txtNumero, txtBairro, maskCEP, txtTel1,
          txtTel2, txtTel3, txtFax1, txtFax2, txtFax3, txtContato1, txtContato2, txtContato3, txtEmail})
        e->clear();
    memoObs->clear();
    if (cboUF->currentText().isEmpty())
        cboUF->setEditText(QStringLiteral("PE"));
    if (cboTipoEndereco->currentText().isEmpty())
        cboTipoEndereco->setEditText(QStringLiteral("RUA"));
    if (cboTipoBairro->currentText().isEmpty())
        cboTipoBairro->setEditText(QStringLiteral("BAIRRO"));
}

// Most free text is trimmed, so a name made of spaces arrives empty and fails the required checks.
// Documents, postal code and phones keep their digits only: "12.345-678" becomes "12345678". The
// notes are taken as typed.
parceiros::Dados T_FrmFornecedores::lerPainel() const
{
    parceiros::Dados d;
    d.razaosocial = txtrazaofor->text().trimmed();
    d.empresa = txtEmpresaFor->text().trimmed();
    d.cgc = SomenteDigitos(maskCNPJ->text());
    d.inscricao = txtInsc->text().trimmed();
    d.cpf = SomenteDigitos(maskCPF->text());
    d.endereco = txtEndereco->text().trimmed();
    d.numero = txtNumero->text().trimmed();
    d.tipoEndereco = cboTipoEndereco->currentText().trimmed();
    d.bairro = txtBairro->text().trimmed();
    d.tipoBairro = cboTipoBairro->currentText().trimmed();
    d.cidade = txtCidade->currentText().trimmed();
    d.estado = cboUF->currentText().left(2);
    d.cep = SomenteDigitos(maskCEP->text());
    d.telefone = SomenteDigitos(txtTel1->text());
    d.telefone2 = SomenteDigitos(txtTel2->text());
    d.telefone3 = SomenteDigitos(txtTel3->text());
    d.fax = SomenteDigitos(txtFax1->text());
    d.fax2 = SomenteDigitos(txtFax2->text());
    d.fax3 = SomenteDigitos(txtFax3->text());
    d.contato1 = txtContato1->text().trimmed();
    d.contato2 = txtContato2->text().trimmed();
    d.contato3 = txtContato3->text().trimmed();
    d.email = txtEmail->text().trimmed();
    d.observacao = memoObs->toPlainText();
    d.categoria = cboCategoria->currentText();
    // Only the first character is kept. abrirAlteracao later uses that digit as the list index, so
    // entry n of cboRetencao has to begin with the digit n.
    d.retencao = cboRetencao->currentText().left(1);
    return d;
}

// Shared by insert and alteration: Sim lets the write go on although ValidaIE refused the number,
// Não stops it.
static const QString perguntaIE =
    QStringLiteral("TOLV.net verificou Inscrição Estadual como inválida. No entando a regra aplicada pela SEFAZ pode "
                   "ser diferente, deseja continuar ?");

// The panel is read once into d, and the later steps use that copy: limparPainel empties the boxes
// before d.empresa is needed to find the new row.
void T_FrmFornecedores::btConfirmaForClick()
{
    const Cadastro cad = cadastroAtual();
    const parceiros::Dados d = lerPainel();
    if (d.razaosocial.isEmpty()) {
        aviso(QStringLiteral("Razão Social da empresa não pode ser em branco !"), u'A');
        PageControl2->setCurrentIndex(0);
        txtrazaofor->setFocus();
        return;
    }
    if (d.empresa.isEmpty()) {
        aviso(QStringLiteral("Nome da empresa não pode ser em branco !"), u'A');
        PageControl2->setCurrentIndex(0);
        txtEmpresaFor->setFocus();
        return;
    }
    // The conditions run from left to right: a blank registration passes unchecked, and the
    // question opens only when ValidaIE refuses the number for that state.
    if (!d.inscricao.isEmpty() && !ValidaIE(d.inscricao, d.estado, true) &&
        !T_frmMensagens::Mensagem(perguntaIE, u'Q', {mbSim, mbNao}))
        return;
    bool gravou = false;
    // Only DbError is handled here. It leaves gravou false, which holds back the success message
    // at the end.
    try {
        parceiros::inserir(conexao(), sessaoAtual(), cad, d);
        gravou = true;
    } catch (const DbError& e) {
        aviso(db::textoAoOperador(e), u'C');
    }
    limparPainel();
    PageControl2->setCurrentIndex(0);
    recarregar(cad);
    // No code is taken from inserir here, so the new row is looked for by its trade name. The
    // position changes after recarregar has already shown the list, hence the second mostrarLista.
    lista(cad).locate(QStringLiteral("empresa"), d.empresa);
    mostrarLista(cad);
    (cad == Cadastro::Fornecedores ? lblQtdFor : lblQtdFab)
        ->setText(QString::number(lista(cad).recordCount()) +
                  (cad == Cadastro::Fornecedores ? QStringLiteral(" fornecedores") : QStringLiteral(" fabricantes")));
    if (gravou)
        aviso(QStringLiteral("Cadastro efetuado sucesso!"), u'I');
    txtrazaofor->setFocus();
}

// ---- alteration ----

void T_FrmFornecedores::abrirAlteracao(Cadastro cad)
{
    DataSet& d = lista(cad);
    // With no row under the cursor the call ends without a message, before tabelacad or the panel
    // is touched.
    if (d.isEmpty() || d.eof())
        return;
    tabelacad = parceiros::tabela(cad);
    lblTituloCadastro->setText(QStringLiteral("Alterando ") + tabelacad);
    // The lists are disabled while the panel is open because btAlterarForClick takes the code from
    // the current row when it saves. If the row could move meanwhile, the typed data would go to
    // another record.
    ativarListas(false);
    mostrarPainel(true);
    PageControl2->setCurrentIndex(0);
    // One of the two save buttons is shown at a time, and that choice is what separates an
    // alteration from an insert in the shared panel.
    btAlterarFor->setVisible(true);
    btConfirmaFor->setVisible(false);
    auto f = [&](const char* n) { return d.field(QLatin1String(n)).asString(); };
    txtrazaofor->setText(f("razaosocial"));
    txtEmpresaFor->setText(f("empresa"));
    maskCNPJ->setText(f("cgc"));
    txtInsc->setText(f("inscricao"));
    maskCPF->setText(f("cpf"));
    txtEndereco->setText(f("endereco"));
    maskCEP->setText(f("cep"));
    txtBairro->setText(f("bairro"));
    // setEditText shows the stored text even when it is not among the entries, which eventFilter
    // loads only once the combo gets the focus.
    txtCidade->setEditText(f("cidade"));
    cboUF->setEditText(f("estado"));
    txtTel1->setText(f("telefone"));
    txtTel2->setText(f("telefone2"));
    txtTel3->setText(f("telefone3"));
    txtFax1->setText(f("fax"));
    txtFax2->setText(f("fax2"));
    txtFax3->setText(f("fax3"));
    txtContato1->setText(f("contato1"));
    txtContato2->setText(f("contato2"));
    txtContato3->setText(f("contato3"));
    txtEmail->setText(f("email"));
    memoObs->setPlainText(f("observacao"));
    txtNumero->setText(f("numero"));
    // findText gives -1 for a category that is not in the list, and the first entry is shown
    // instead.
    const int cat = cboCategoria->findText(f("categoria"));
    cboCategoria->setCurrentIndex(cat < 0 ? 0 : cat);
    // The first digit of the stored value is the index. An empty value or a first character that
    // is no digit gives 0, and a "9" is held to 7.
    const int ret = f("retencao").isEmpty() ? 0 : f("retencao").left(1).toInt();
    cboRetencao->setCurrentIndex(qBound(0, ret, 7));
    cboTipoBairro->setEditText(f("tipoBairro"));
    cboTipoEndereco->setEditText(f("tipoEndereco"));
    txtrazaofor->setFocus();
}

void T_FrmFornecedores::btAltForClick()
{
    abrirAlteracao(Cadastro::Fornecedores);
}

void T_FrmFornecedores::BitBtn18Click()
{
    abrirAlteracao(Cadastro::Fabricantes);
}

void T_FrmFornecedores::btAlterarForClick()
{
    const Cadastro cad = cadastroAtual();
    const parceiros::Dados d = lerPainel();
    if (d.razaosocial.isEmpty() || d.empresa.isEmpty()) {
        aviso(QStringLiteral("Razão Social ou Fantasia, não podem ser vazias !!"), u'C');
        txtrazaofor->setFocus();
        return;
    }
    // A blank registration or the state BA skips the check, and with it the question.
    if (!d.inscricao.isEmpty() && d.estado != QLatin1String("BA") && !ValidaIE(d.inscricao, d.estado, true) &&
        !T_frmMensagens::Mensagem(perguntaIE, u'Q', {mbSim, mbNao})) {
        aviso(perguntaIE, u'C');
        txtInsc->setFocus();
        return;
    }
    // The reference stays usable after the reload, since ler assigns the new rows into the list
    // itself. The position does not, so the code is kept in its own variable.
    DataSet& l = lista(cad);
    const qint64 codigo = l.field(QStringLiteral("codigo")).asInteger();
    // The row, the goods-receipt headers and the payables change together or not at all.
    try {
        parceiros::alterar(conexao(), cad, codigo, d);
    } catch (const DbError& e) {
        // Returning here leaves the panel open with the typed values and the lists still disabled,
        // so the operator can correct the entry and save again.
        aviso(QStringLiteral("Erro ao alterar o cadastro, nada foi gravado : \r\n\r\n") + db::textoAoOperador(e), u'E');
        return;
    }
    recarregar(cad);
    l.locate(QStringLiteral("codigo"), codigo);
    mostrarLista(cad);
    // The grid has to be enabled and back on screen before it can take the focus below.
    ativarListas(true);
    mostrarPainel(false);
    (cad == Cadastro::Fornecedores ? DBGrid1 : DBGrid2)->setFocus();
    aviso(QStringLiteral("Cadastro alterado com sucesso!"), u'I');
}

// Serves both insert and alteration. Nothing is written or reloaded, so the row that was current
// while the panel was open is still current afterwards.
void T_FrmFornecedores::btCancelaForClick()
{
    mostrarPainel(false);
    ativarListas(true);
}

// ---- delete and export ----

void T_FrmFornecedores::excluir(Cadastro cad)
{
    DataSet& l = lista(cad);
    const bool forn = cad == Cadastro::Fornecedores;
    if (l.isEmpty()) {
        aviso(forn ? QStringLiteral("Nenhum fornecedor selecionado !")
                   : QStringLiteral("Nenhum fabricante selecionado !"),
              forn ? u'A' : u'E');
        return;
    }
    const QString empresa = l.field(QStringLiteral("empresa")).asString();
    if (T_frmMensagens::Mensagem(
            (forn ? QStringLiteral("Excluir o fornecedor ") : QStringLiteral("Excluir o fabricante ")) + empresa +
                QStringLiteral(" ?"),
            u'Q', {mbSim, mbNao})) {
        // comErroMostrado tells whether the action ran without an error, so a failed deletion
        // skips the reload. After a successful one, ler looks for the deleted code and goes to row
        // 0 when it is no longer listed.
        if (ui::comErroMostrado(
                [&] { parceiros::excluir(conexao(), cad, l.field(QStringLiteral("codigo")).asInteger()); }))
            recarregar(cad);
    }
    (forn ? lblQtdFor : lblQtdFab)
        ->setText(QString::number(l.recordCount()) +
                  (forn ? QStringLiteral(" fornecedores") : QStringLiteral(" fabricantes")));
}

void T_FrmFornecedores::BitBtn2Click()
{
    excluir(Cadastro::Fornecedores);
}

void T_FrmFornecedores::btExcluirFabClick()
{
    excluir(Cadastro::Fabricantes);
}

void T_FrmFornecedores::exportar(Cadastro cad)
{
    DataSet& l = lista(cad);
    const bool forn = cad == Cadastro::Fornecedores;
    if (l.isEmpty()) {
        aviso(forn ? QStringLiteral("Nenhum fornecedor selecionado !")
                   : QStringLiteral("Nenhum fabricante selecionado !"),
              u'A');
        return;
    }
    const QString empresa = l.field(QStringLiteral("empresa")).asString();
    if (!T_frmMensagens::Mensagem(
            forn
                ? QStringLiteral("Exportar o fornecedor ") + empresa + QStringLiteral(" para tabela de fabricantes ?")
                : QStringLiteral("Exportar o fabricante ") + empresa + QStringLiteral(" para tabela de fornecedores ?"),
            u'Q', {mbSim, mbNao}))
        return;
    // Two outcomes are kept apart: an exception has already been shown by comErroMostrado, while
    // feito left false means that the other register already has this company.
    bool feito = false;
    if (!ui::comErroMostrado(
            [&] { feito = parceiros::exportar(conexao(), cad, l.field(QStringLiteral("codigo")).asInteger()); }))
        return;
    if (!feito) {
        aviso(forn ? QStringLiteral("Exportação cancelada, o fabricante já está cadastrado !")
                   : QStringLiteral("Exportação cancelada, o fornecedor já cadastrado !"),
              u'A');
        return;
    }
    const Cadastro outro = forn ? Cadastro::Fabricantes : Cadastro::Fornecedores;
    // Only the receiving register is read again; the source list keeps its rows and its current
    // position.
    recarregar(outro);
    aviso(forn ? QStringLiteral("Fornecedor exportado com sucesso !")
               : QStringLiteral("Fabricante exportado com sucesso !"),
          u'I');
}

void T_FrmFornecedores::btExportarForClick()
{
    exportar(Cadastro::Fornecedores);
}

void T_FrmFornecedores::btExportaFabClick()
{
    exportar(Cadastro::Fabricantes);
}

// ---- CNPJ look-up ----

void T_FrmFornecedores::BitBtn9Click()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja consultar dados na receita federal?"), u'P', {mbSim, mbNao}))
        return;
    T_frmPesquisaRFB _frmPesquisaRFB(this);
    _frmPesquisaRFB.showModal();
    // A blank name counts as no answer, and the panel keeps what was typed.
    if (_frmPesquisaRFB.Edit_Nome->text().isEmpty())
        return;
    // The dialog is closed but still exists until this function returns, so its boxes can be read.
    // Phones, contacts, state registration and notes are not touched by the look-up.
    txtrazaofor->setText(_frmPesquisaRFB.Edit_Nome->text().toUpper());
    maskCNPJ->setText(_frmPesquisaRFB.cnpj());
    txtEndereco->setText(_frmPesquisaRFB.Edit_Endereco->text().toUpper());
    txtNumero->setText(_frmPesquisaRFB.Edit_Numero->text().toUpper());
    maskCEP->setText(SomenteDigitos(_frmPesquisaRFB.Edit_Cep->text()));
    txtBairro->setText(_frmPesquisaRFB.Edit_Bairro->text().toUpper());
    txtCidade->setEditText(_frmPesquisaRFB.Edit_Municipio->text().toUpper());
    cboUF->setEditText(_frmPesquisaRFB.Edit_UF->text().toUpper());
}

// ---- keys and field checks ----

bool T_FrmFornecedores::checarCampoSaida(QWidget* campo)
{
    // eventFilter calls this when a field loses the focus, and false sends the focus back. Blank
    // documents pass, since only a number that was filled in is checked.
    if (campo == maskCNPJ && !SomenteDigitos(maskCNPJ->text()).isEmpty() &&
        !ValidaCNPJ(SomenteDigitos(maskCNPJ->text()))) {
        aviso(QStringLiteral("CNPJ Errado!"), u'E');
        return false;
    }
    if (campo == maskCPF && !SomenteDigitos(maskCPF->text()).isEmpty() && !ValidaCPF(SomenteDigitos(maskCPF->text()))) {
        aviso(QStringLiteral("CPF Errado !"), u'E');
        return false;
    }
    // This step only cleans and never refuses: "123.456-78" becomes "12345678".
    if (campo == txtInsc)
        txtInsc->setText(txtInsc->text().remove(QLatin1Char('.')).remove(QLatin1Char('-')));
    if (campo == cboUF) {
        const QString t = cboUF->currentText();
        // "PE", the default set by limparPainel, passes even when the list of states holds no
        // entries.
        if (!t.isEmpty() && t != QLatin1String("PE") && !naLista(cboUF, t)) {
            aviso(QStringLiteral("Estado \"") + t + QStringLiteral("\" não existe !"), u'C');
            return false;
        }
    }
    if (campo == cboTipoEndereco || campo == cboTipoBairro) {
        auto* c = static_cast<QComboBox*>(campo);
        const QString t = c->currentText();
        if (!t.isEmpty() && !naLista(c, t)) {
            aviso(QStringLiteral("\"") + t +
                      (campo == cboTipoEndereco ? QStringLiteral("\" não é um tipo de endereço válido!")
                                                : QStringLiteral("\" não é um tipo de bairro válido!")),
                  u'C');
            return false;
        }
    }
    return true;
}

bool T_FrmFornecedores::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Lists are filled when their combo gets the focus, so the cities follow the state that is in
    // the panel at that moment.
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        // A reference file that cannot be read is told, and its list stays empty.
        try {
            if (watched == cboUF)
                ui::encherLista(cboUF, referencias::estados());
            else if (watched == txtCidade)
                ui::comErroMostrado([&] {
                    const QString uf = cboUF->currentText().left(2);
                    QStringList cidades;
                    // The EmitirNF_e parameter chooses the source: the tab_municipios table when
                    // it is on, the local reference list otherwise. Both are narrowed to the first
                    // two letters of the state.
                    if (parametrosAtuais().cf.sim(QStringLiteral("EmitirNF_e"))) {
                        const DataSet d = _dm12().ConnecDm12.select(
                            QStringLiteral(
                                "SELECT nome FROM tab_municipios AS m LEFT JOIN estados AS e ON e.id = m.iduf "
                                "WHERE e.uf=:uf ORDER BY nome"),
                            {{QStringLiteral("uf"), uf}});
                        for (int i = 0; i < d.recordCount(); ++i)
                            cidades << d.field(i, QStringLiteral("nome")).asString();
                    } else {
                        cidades = referencias::municipios(uf);
                    }
                    ui::encherLista(txtCidade, cidades);
                });
            else if (watched == cboTipoEndereco)
                ui::encherLista(cboTipoEndereco, referencias::tiposEndereco());
            else if (watched == cboTipoBairro)
                ui::encherLista(cboTipoBairro, referencias::tiposBairro());
        } catch (const std::runtime_error& e) {
            ui::mostrarErroAplicacao(QString::fromUtf8(e.what()));
        }
    }
    // Fields are checked only while the panel is on screen. A focus that has gone to the cancel
    // button skips the check, so a wrong value cannot keep the operator from giving up the entry.
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && pnlCadastro->isVisible() &&
        !verificando_ && !btCancelaFor->hasFocus() && w) {
        // The warning box takes the focus and setFocus moves it again. The flag keeps those focus
        // events from starting a second check inside this one.
        verificando_ = true;
        if (!checarCampoSaida(w))
            w->setFocus();
        verificando_ = false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // CNPJ and CPF exclude each other.
        if ((watched == maskCNPJ && !SomenteDigitos(maskCPF->text()).isEmpty()) ||
            (watched == maskCPF && !SomenteDigitos(maskCNPJ->text()).isEmpty())) {
            // With digits in one of the two boxes, a key that carries text is swallowed in the
            // other. Enter and keys without text go on.
            if (!enter && !k->text().isEmpty())
                return true;
        }
        // Enter on a list picks its current row, as Enter in the search box does.
        if ((watched == DBGrid1 || watched == DBGrid2) && enter) {
            accept();
            return true;
        }
        if (watched == txtbuscafor || watched == txtbuscafab) {
            const Cadastro cad = watched == txtbuscafor ? Cadastro::Fornecedores : Cadastro::Fabricantes;
            QTableView* grade = cad == Cadastro::Fornecedores ? DBGrid1 : DBGrid2;
            DataSet& l = lista(cad);
            if (enter) {
                accept();
                return true;
            }
            if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
                if (!l.isEmpty()) {
                    // The step is held inside the list: Up on row 0 of 5 gives qBound(0, -1, 4),
                    // which stays at 0, and Down on row 4 stays at 4.
                    const int r = qBound(0, l.currentRow() + (k->key() == Qt::Key_Up ? -1 : 1), l.recordCount() - 1);
                    l.setCurrentRow(r);
                    grade->selectRow(r);
                }
                // With the focus on the grid, the release of this arrow key no longer comes from
                // the search box and starts no search.
                grade->setFocus();
                return true;
            }
            // Keys without text, such as Shift, do not search. Backspace is also tested by its key
            // code because it changes the text in the box.
            if (!k->text().isEmpty() || k->key() == Qt::Key_Backspace)
                buscarDigitando(cad, false);
        }
    }
    if (event->type() == QEvent::KeyRelease && (watched == txtbuscafor || watched == txtbuscafab)) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!k->text().isEmpty() || k->key() == Qt::Key_Backspace)
            buscarDigitando(watched == txtbuscafor ? Cadastro::Fornecedores : Cadastro::Fabricantes, true);
    }
    // Events answered with true above end there; the others, searched keys included, still reach
    // the base form and then the widget.
    return ui::Form::eventFilter(watched, event);
}
