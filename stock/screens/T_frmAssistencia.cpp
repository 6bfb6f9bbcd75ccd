/*
 * Keeps the register of service companies: search, inclusion, change, deletion and the statement
 * of one company. The window has two pages, the list and the edit boxes, and the buttons switch
 * between them. carregar fills lista and the grid together, and the actions on a company find
 * their row in lista through linhaAtual. A save gathers the boxes into one record with lerCampos,
 * passes it to the retencao functions and then reloads the list. Name and code of a row must
 * therefore be read before a reload replaces lista.
 */
#include "stock/screens/T_frmAssistencia.h"

#include "core/DataModules.h"
#include "core/access/Access.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"
#include "stock/Assistencias.h"
#include "stock/screens/T_frmRelProdRet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Lower-cases while the user types. textEdited is not emitted by setText, so the handler does not
// call itself, and the cursor is put back because setText moves it to the end.
void minusculasAssist(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const int p = e->cursorPosition();
        e->setText(t.toLower());
        e->setCursorPosition(p);
    });
}

// A masked box's text, punctuation kept; empty when no digit was typed.
QString textoMascaraAssist(const QLineEdit* e)
{
    // An input mask keeps its punctuation in text() even when nothing was typed: an empty
    // telephone box gives "()-". Looking for a digit keeps such remains out of the record.
    for (const QChar ch : e->text())
        if (ch.isDigit())
            return e->text().trimmed();
    return {};
}

} // namespace

T_frmAssistencia::T_frmAssistencia(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_frmAssistencia"));
    setWindowTitle(QStringLiteral("Assistências"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Assistências"), this));
    // The order in which pages are added fixes their index: the list becomes 0 and the edit panel
    // 1, the numbers that the handlers pass to setCurrentIndex.
    paineis = new QStackedWidget(this);
    raiz->addWidget(paineis, 1);

    // The list panel.
    auto* pnlLista = new QWidget(paineis);
    auto* vl = new QVBoxLayout(pnlLista);
    vl->setContentsMargins(0, 0, 0, 0);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Digite o nome para pesquisar :"), pnlLista));
    txtPesquisa = campoNomeado(pnlLista, "txtPesquisa", 50);
    ui::campoMaiusculo(txtPesquisa);
    busca->addWidget(txtPesquisa, 1);
    vl->addLayout(busca);
    DBGrid1 = new QTableView(pnlLista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    // Only these columns are shown. lista carries further fields, such as codigo, endereco and
    // observacao, which the change and the deletion read from it.
    modelo_->setColumns({{QStringLiteral("nome"), QStringLiteral("Nome")},
                         {QStringLiteral("especialidade"), QStringLiteral("Especialidade")},
                         {QStringLiteral("telefone1"), QStringLiteral("Telefone")},
                         {QStringLiteral("contactos"), QStringLiteral("Contactos")},
                         {QStringLiteral("email"), QStringLiteral("email")},
                         {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                         {QStringLiteral("estado"), QStringLiteral("UF")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, lista);
    vl->addWidget(DBGrid1, 1);
    auto* acoes = new QHBoxLayout;
    btNovo = botaoNomeado(pnlLista, "btNovo", QStringLiteral("&Novo"));
    btalterar = botaoNomeado(pnlLista, "btalterar", QStringLiteral("&Alterar"));
    btExcluir = botaoNomeado(pnlLista, "btExcluir", QStringLiteral("E&xcluir"));
    btExtrato = botaoNomeado(pnlLista, "btExtrato", QStringLiteral("&Extrato"));
    btFechar = botaoNomeado(pnlLista, "btFechar", QStringLiteral("&Fechar"));
    for (QPushButton* b : {btNovo, btalterar, btExcluir, btExtrato})
        acoes->addWidget(b);
    acoes->addStretch();
    acoes->addWidget(btFechar);
    vl->addLayout(acoes);
    paineis->addWidget(pnlLista);

    // The edit panel.
    auto* pnlEdicao = new QWidget(paineis);
    auto* ve = new QVBoxLayout(pnlEdicao);
    ve->setContentsMargins(0, 0, 0, 0);
    auto* g = new QGridLayout;
    int linha = 0;
    // Places a label and its box side by side on the row held in linha, captured by reference, so
    // each ++linha starts a new row. Column 2 puts the label in 2 and the box in 3; column 0 with
    // a width of 3 stretches the box over columns 1 to 3.
    const auto rotulo = [&](const QString& t, QWidget* w, int coluna, int largura = 1) {
        g->addWidget(new QLabel(t, pnlEdicao), linha, coluna);
        g->addWidget(w, linha, coluna + 1, 1, largura);
    };
    txtNome = campoNomeado(pnlEdicao, "txtNome", 50);
    rotulo(QStringLiteral("Nome :"), txtNome, 0, 3);
    ++linha;
    txtEndereco = campoNomeado(pnlEdicao, "txtEndereco", 50);
    rotulo(QStringLiteral("Endereço :"), txtEndereco, 0, 3);
    ++linha;
    txtBairro = campoNomeado(pnlEdicao, "txtBairro", 20);
    rotulo(QStringLiteral("Bairro :"), txtBairro, 0);
    txtCep = campoNomeado(pnlEdicao, "txtCep");
    // In a Qt mask each 9 is a place for a digit, and the character after the semicolon marks the
    // places still empty. The dot and the dash are part of the text that is read back.
    txtCep->setInputMask(QStringLiteral("99.999-999;_"));
    rotulo(QStringLiteral("CEP :"), txtCep, 2);
    ++linha;
    txtCidade = campoNomeado(pnlEdicao, "txtCidade", 20);
    rotulo(QStringLiteral("Cidade :"), txtCidade, 0);
    txtUF = campoNomeado(pnlEdicao, "txtUF", 2);
    rotulo(QStringLiteral("UF :"), txtUF, 2);
    ++linha;
    txtEspecialidade = campoNomeado(pnlEdicao, "txtEspecialidade", 50);
    rotulo(QStringLiteral("Especialidade :"), txtEspecialidade, 0);
    txtCnpjCpf = campoNomeado(pnlEdicao, "txtCnpjCpf", 18);
    rotulo(QStringLiteral("CPF/CNPJ :"), txtCnpjCpf, 2);
    ++linha;
    const QString mascaraFone = QStringLiteral("(999)9999-9999;_");
    txtTelefone1 = campoNomeado(pnlEdicao, "txtTelefone1");
    txtTelefone2 = campoNomeado(pnlEdicao, "txtTelefone2");
    txtTelefone3 = campoNomeado(pnlEdicao, "txtTelefone3");
    txtFax = campoNomeado(pnlEdicao, "txtFax");
    for (QLineEdit* e : {txtTelefone1, txtTelefone2, txtTelefone3, txtFax})
        e->setInputMask(mascaraFone);
    rotulo(QStringLiteral("Telefone :"), txtTelefone1, 0);
    rotulo(QStringLiteral("Telefone :"), txtTelefone2, 2);
    ++linha;
    rotulo(QStringLiteral("Telefone :"), txtTelefone3, 0);
    rotulo(QStringLiteral("Fax:"), txtFax, 2);
    ++linha;
    txtContactos = campoNomeado(pnlEdicao, "txtContactos", 70);
    rotulo(QStringLiteral("Contactos :"), txtContactos, 0, 3);
    ++linha;
    txtEmail = campoNomeado(pnlEdicao, "txtEmail", 60);
    // The e-mail is kept in lower case, which is why this box is missing from the upper-casing
    // loop further down.
    minusculasAssist(txtEmail);
    txtEmail->setToolTip(QStringLiteral("Clique para escrever à empresa"));
    rotulo(QStringLiteral("email:"), txtEmail, 0, 3);
    ++linha;
    txtSite = campoNomeado(pnlEdicao, "txtSite", 255);
    rotulo(QStringLiteral("Website :"), txtSite, 0, 3);
    ++linha;
    txtHorario = campoNomeado(pnlEdicao, "txtHorario", 100);
    rotulo(QStringLiteral("Horário de Atendimento"), txtHorario, 0, 3);
    ++linha;
    memObs = new QPlainTextEdit(pnlEdicao);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setFixedHeight(70);
    rotulo(QStringLiteral("Obs.:"), memObs, 0, 3);
    for (QLineEdit* e :
         {txtNome, txtEndereco, txtBairro, txtCidade, txtUF, txtEspecialidade, txtContactos, txtSite, txtHorario})
        ui::campoMaiusculo(e);
    ve->addLayout(g);
    ve->addStretch();
    auto* botoesEdicao = new QHBoxLayout;
    // Both save buttons exist at the same time. btNovoClick and btalterarClick show one and hide
    // the other, and the visible one decides between inclusion and change.
    btsalvacad = botaoNomeado(pnlEdicao, "btsalvacad", QStringLiteral("&Salvar"));
    btSalvaAlt = botaoNomeado(pnlEdicao, "btSalvaAlt", QStringLiteral("&Alterar"));
    btCancelar = botaoNomeado(pnlEdicao, "btCancelar", QStringLiteral("&Cancelar"));
    botoesEdicao->addStretch();
    for (QPushButton* b : {btsalvacad, btSalvaAlt, btCancelar})
        botoesEdicao->addWidget(b);
    ve->addLayout(botoesEdicao);
    paineis->addWidget(pnlEdicao);

    auto* status = new QHBoxLayout;
    lblQuantidade = new QLabel(this);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    status->addWidget(lblQuantidade, 1);
    status->addWidget(lblStatus, 1);
    raiz->addLayout(status);

    // QLineEdit has no clicked signal, so the click on the address is caught in eventFilter.
    txtEmail->installEventFilter(this);
    // textChanged also fires when code sets the text, so the list follows such changes as well as
    // typing.
    connect(txtPesquisa, &QLineEdit::textChanged, this, &T_frmAssistencia::txtPesquisaChange);
    connect(btNovo, &QPushButton::clicked, this, &T_frmAssistencia::btNovoClick);
    connect(btalterar, &QPushButton::clicked, this, &T_frmAssistencia::btalterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmAssistencia::btExcluirClick);
    connect(btExtrato, &QPushButton::clicked, this, &T_frmAssistencia::btExtratoClick);
    // Closing by the button takes the same path as the Esc key in a QDialog.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btsalvacad, &QPushButton::clicked, this, &T_frmAssistencia::btsalvacadClick);
    connect(btSalvaAlt, &QPushButton::clicked, this, &T_frmAssistencia::btSalvaAltClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmAssistencia::btCancelarClick);
    resize(760, 520);
}

// The single-line boxes that limparCampos empties. A new box has to be added here, in lerCampos
// and in the table of btalterarClick, or it will not be cleared, saved or loaded.
QList<QLineEdit*> T_frmAssistencia::campos() const
{
    return {txtNome,      txtEndereco,  txtBairro,    txtCep, txtCidade,    txtUF,    txtEspecialidade, txtCnpjCpf,
            txtTelefone1, txtTelefone2, txtTelefone3, txtFax, txtContactos, txtEmail, txtSite,          txtHorario};
}

void T_frmAssistencia::limparCampos()
{
    for (QLineEdit* e : campos())
        e->clear();
    // memObs is a QPlainTextEdit and cannot be part of campos(), so it is cleared on its own.
    memObs->clear();
}

// Reloads the list for a name filter; an empty name is used to list the companies without one.
// sufixo is the text placed after the count, so it must begin with a space: three rows give "3
// parceiras...".
bool T_frmAssistencia::carregar(const QString& nome, const QString& sufixo)
{
    // The query fills a local set first, so after an error lista, the grid and the count keep
    // their former contents.
    DataSet d;
    if (!ui::comErroMostrado([&] { d = retencao::assistencias(_dm().ConnecDm, nome); }))
        return false;
    lista = d;
    modelo_->setDataSet(lista);
    // Selects the first row, so the buttons have a company to act on right after a load. Any
    // earlier selection is lost with the reload.
    if (lista.recordCount() > 0)
        DBGrid1->selectRow(0);
    lblQuantidade->setText(QString::number(lista.recordCount()) + sufixo);
    return true;
}

// Falls back to the first row when the grid has no usable current row, so -1 means that the list
// is empty. The row is checked against lista because the callers index lista with it.
int T_frmAssistencia::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (i.isValid() && i.row() < lista.recordCount())
        return i.row();
    return lista.recordCount() > 0 ? 0 : -1;
}

void T_frmAssistencia::FormShow()
{
    // Without the right "gerente" these four buttons are disabled, but the list still loads and
    // can be searched.
    if (!acesso::temDireito(QStringLiteral("gerente"))) {
        T_frmMensagens::Mensagem(QStringLiteral("Somente gerente tem permissão para cadastrar e alterar !"), u'C',
                                 {mbOk});
        for (QPushButton* b : {btNovo, btalterar, btExcluir, btExtrato})
            b->setEnabled(false);
    }
    FormActivate();
    txtPesquisa->setFocus();
}

// Loads the companies without a filter and resets the status line. FormShow uses it on entry and
// btExtratoClick on return from the statement.
void T_frmAssistencia::FormActivate()
{
    carregar({}, QStringLiteral(" parceiras - assistências cadastradas."));
    lblStatus->setText(QStringLiteral("Status : aguardando... "));
}

void T_frmAssistencia::txtPesquisaChange(const QString&)
{
    // Filters on the text as it stands after the key (and its upper-casing), so the list always
    // matches what is shown.
    const QString texto = txtPesquisa->text();
    // The status changes only when the search worked; after an error it still describes the list
    // on screen.
    if (carregar(texto, QStringLiteral(" parceiras - assistências encontradas.")))
        lblStatus->setText(QStringLiteral("Status: pesquisando por ") + texto + QStringLiteral("..."));
}

void T_frmAssistencia::btNovoClick()
{
    paineis->setCurrentIndex(1);
    // With only this button visible, the panel can save nothing but a new company.
    btsalvacad->setVisible(true);
    btSalvaAlt->setVisible(false);
    lblStatus->setText(QStringLiteral("Status: Cadastrando..."));
    txtNome->setFocus();
}

namespace {

// Builds the record for both the inclusion and the change, so the two store the boxes in the same
// way. It relies on the boxes being public members of the form.
retencao::Assistencia lerCampos(const T_frmAssistencia& w)
{
    retencao::Assistencia a;
    a.nome = w.txtNome->text().trimmed();
    a.endereco = w.txtEndereco->text().trimmed();
    a.bairro = w.txtBairro->text().trimmed();
    // The postal code, the telephones and the fax have masks and need the digit test. The CPF/CNPJ
    // box has no mask, so trimming is enough for it.
    a.cep = textoMascaraAssist(w.txtCep);
    a.cidade = w.txtCidade->text().trimmed();
    a.estado = w.txtUF->text().trimmed();
    a.especialidade = w.txtEspecialidade->text().trimmed();
    a.cnpjcpf = w.txtCnpjCpf->text().trimmed();
    a.telefone1 = textoMascaraAssist(w.txtTelefone1);
    a.telefone2 = textoMascaraAssist(w.txtTelefone2);
    a.telefone3 = textoMascaraAssist(w.txtTelefone3);
    a.fax = textoMascaraAssist(w.txtFax);
    a.contactos = w.txtContactos->text().trimmed();
    a.email = w.txtEmail->text().trimmed();
    // Taken as typed, with its line breaks and outer blanks, unlike the trimmed boxes.
    a.observacao = w.memObs->toPlainText();
    a.site = w.txtSite->text().trimmed();
    a.horarioatendimento = w.txtHorario->text().trimmed();
    return a;
}

} // namespace

void T_frmAssistencia::btsalvacadClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma inclusão?"), u'Q', {mbSim, mbNao}))
        return;
    const retencao::Assistencia a = lerCampos(*this);
    // On an error the boxes keep what was typed, so the operator can correct it and save again.
    if (!ui::comErroMostrado([&] { retencao::incluirAssistencia(_dm().ConnecDm, a); }))
        return;
    carregar({}, QStringLiteral(" parceiras - assistências cadastradas."));
    // The edit panel stays open with empty boxes, ready for the next company; the list behind it
    // has already been reloaded.
    limparCampos();
    lblStatus->setText(QStringLiteral("Status: Cadastro efetuado."));
    txtNome->setFocus();
}

void T_frmAssistencia::btalterarClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione um destino !"), u'C', {mbOk});
        return;
    }
    const auto v = [&](const char* c) { return lista.field(l, QLatin1String(c)).asString(); };
    // Pairs each box with its column in lista. Some names differ, such as txtUF with estado and
    // txtHorario with horarioatendimento, so a wrong pair would load one value into another box.
    const std::pair<QLineEdit*, const char*> mapa[] = {{txtNome, "nome"},
                                                       {txtEndereco, "endereco"},
                                                       {txtBairro, "bairro"},
                                                       {txtCep, "cep"},
                                                       {txtCidade, "cidade"},
                                                       {txtUF, "estado"},
                                                       {txtEspecialidade, "especialidade"},
                                                       {txtCnpjCpf, "cnpjcpf"},
                                                       {txtTelefone1, "telefone1"},
                                                       {txtTelefone2, "telefone2"},
                                                       {txtTelefone3, "telefone3"},
                                                       {txtFax, "fax"},
                                                       {txtContactos, "contactos"},
                                                       {txtEmail, "email"},
                                                       {txtSite, "site"},
                                                       {txtHorario, "horarioatendimento"}};
    // setText does not emit textEdited, so a stored e-mail appears with the letter case it was
    // saved in until the user edits it.
    for (const auto& [e, c] : mapa)
        e->setText(v(c));
    memObs->setPlainText(v("observacao"));
    paineis->setCurrentIndex(1);
    btsalvacad->setVisible(false);
    btSalvaAlt->setVisible(true);
    lblStatus->setText(QStringLiteral("Status: alterando..."));
    txtNome->setFocus();
}

void T_frmAssistencia::btSalvaAltClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma alteração?"), u'Q', {mbSim, mbNao}))
        return;
    // The row is looked up again instead of being remembered from btalterarClick. This works
    // because the list page is hidden during the edit and lista is not reloaded meanwhile.
    const int l = linhaAtual();
    if (l < 0)
        return;
    // Both values are read before carregar replaces lista. nome is the name before the change, so
    // the messages still show the old name after a renaming.
    const QString nome = lista.field(l, QStringLiteral("nome")).asString();
    const qint64 codigo = lista.field(l, QStringLiteral("codigo")).asInteger();
    const retencao::Assistencia a = lerCampos(*this);
    bool achou = false;
    if (!ui::comErroMostrado([&] { achou = retencao::alterarAssistencia(_dm().ConnecDm, codigo, a); }))
        return;
    // No error occurred, but the company with this code was not found, for example because it was
    // deleted from another station. The panel stays open with the typed values.
    if (!achou) {
        T_frmMensagens::Mensagem(QStringLiteral("Assistência (") + nome + QStringLiteral(") não existe mais !"), u'E',
                                 {mbOk});
        return;
    }
    // Reloaded without a filter, so the changed company is listed even if its new name no longer
    // matches the text searched for.
    carregar({}, QStringLiteral(" parceiras - assistências cadastradas."));
    paineis->setCurrentIndex(0);
    limparCampos();
    T_frmMensagens::Mensagem(QStringLiteral("Assistência (") + nome + QStringLiteral(") Alterada com sucesso!"), u'I',
                             {mbOk});
    DBGrid1->setFocus();
}

// Returns to the list without a query: nothing was written, so lista and its selected row are
// still valid.
void T_frmAssistencia::btCancelarClick()
{
    paineis->setCurrentIndex(0);
    lblStatus->setText(QStringLiteral("Status: Cadastro cancelado pelo operador."));
    DBGrid1->setFocus();
}

void T_frmAssistencia::btExcluirClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione um destino !"), u'C', {mbOk});
        return;
    }
    // Copied before the deletion, because the reload below replaces lista and the status line
    // still needs the name.
    const QString nome = lista.field(l, QStringLiteral("nome")).asString();
    const qint64 codigo = lista.field(l, QStringLiteral("codigo")).asInteger();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir: ") + nome + QStringLiteral(" ?"), u'Q',
                                  {mbSim, mbNao}))
        return;
    if (!ui::comErroMostrado([&] { retencao::excluirAssistencia(_dm().ConnecDm, codigo); }))
        return;
    // Unlike the reloads after a save, this one keeps the text in the search box as its filter, so
    // the operator can go on deleting within the same search.
    carregar(txtPesquisa->text(), QStringLiteral(" parceiras - assistências encontradas."));
    lblStatus->setText(QStringLiteral("Status: Excluída: ") + nome);
}

void T_frmAssistencia::btExtratoClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione um destino !"), u'C', {mbOk});
        return;
    }
    // The company is set first and the search run before the window is shown, so it opens on this
    // company's statement. The window is a local object and ends with this method.
    T_frmRelProdRet w(this);
    w.definirDestino(lista.field(l, QStringLiteral("nome")).asString());
    w.btPesquisarClick();
    w.showModal();
    // Back from the statement the list shows every company again, as when the window is entered.
    FormActivate();
}

void T_frmAssistencia::txtEmailClick()
{
    // The desktop's mail program, and only for an e-mail address: never a shell string.
    const QString email = txtEmail->text().trimmed();
    // Text that enderecoEmail does not accept is ignored without a message, so a click made just
    // to edit the box does nothing more.
    if (retencao::enderecoEmail(email))
        ui::abrirEndereco(QUrl(QStringLiteral("mailto:") + email));
}

bool T_frmAssistencia::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, since only a mouse event may be read as QMouseEvent.
    // Acting on the release of the left button leaves the right one to the box's context menu.
    if (watched == txtEmail && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        txtEmailClick();
    // The event is passed on even after a click was handled, so the base form still sees it and
    // decides whether the box receives it.
    return ui::Form::eventFilter(watched, event);
}
