/*
 * Builds the four-page employee form, fills it from the record it was given and reads it back into
 * a record to be checked and saved. FormShow uses the action text to choose the buttons, the
 * starting page and whether the fields are enabled. Saving runs from lerCampos through the range
 * checks in gravar to funcionarios::gravar, whose refusal names the field that irPara then brings
 * to the front. The list of superiors has to be loaded before an alteration is filled in, because
 * the stored superior is looked up in it. The event filter handles special keys and refreshes two
 * lists when they are entered.
 */
#include "sales_reports/screens/T_frmFuncCadAlt.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/ValidaCPFCNPJ.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/screens/ComissaoTelas.h"

#include <QComboBox>
#include <functional>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// These are tab indexes, so they must follow the order of the addTab calls in the constructor. A
// page inserted before "Documentos" without renumbering them would make irPara open the wrong
// page.
constexpr int PaginaGeral = 0, PaginaDocumentos = 1, PaginaInformacoes = 2, PaginaArvore = 3;

enum class Caixa { Normal, Maiusculas, Minusculas };

// The case rule is attached at creation, so callers just choose a Caixa. The lower-case handler
// hangs on textEdited, which setText does not emit: its own setText cannot call it again, and an
// address loaded by preencherCampos stays as stored until the user edits it.
QLineEdit* campo(QWidget* pai, const char* nome, int tamanho, Caixa caixa = Caixa::Normal)
{
    QLineEdit* e = ui::Form::campoNomeado(pai, nome, tamanho);
    if (caixa == Caixa::Maiusculas)
        ui::campoMaiusculo(e);
    else if (caixa == Caixa::Minusculas)
        // The e-mail address is kept in lower case as it is typed.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            // Text already in lower case is left alone, because setText also throws away the
            // field's undo history.
            if (t == t.toLower())
                return;
            // setText moves the cursor to the end, so its place is saved first. Typing B after the
            // a of "abc" gives "aBbc" with the cursor at 2; the text becomes "abbc" and the cursor
            // goes back to 2 instead of jumping to 4.
            const int p = e->cursorPosition();
            e->setText(t.toLower());
            e->setCursorPosition(p);
        });
    return e;
}

// In the mask a 9 takes one digit and the punctuation is fixed. text() returns that punctuation
// even when nothing was typed, "()-" for a blank telephone, so a blank field cannot be recognised
// by comparing it with an empty string.
QLineEdit* mascarado(QWidget* pai, const char* nome, const QString& mascara)
{
    QLineEdit* e = ui::Form::campoNomeado(pai, nome);
    e->setInputMask(mascara);
    return e;
}

QLineEdit* campoData(QWidget* pai, const char* nome)
{
    QLineEdit* e = mascarado(pai, nome, QStringLiteral("99/99/9999"));
    e->setMaximumWidth(110);
    return e;
}

// Relies on the date mask having the same layout as this format. A blank field reads as "//",
// which does not parse, so an unfilled date travels in the record as an invalid QDate, and
// escreverData turns that back into an empty field.
QDate lerData(const QLineEdit* e)
{
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

void escreverData(QLineEdit* e, const QDate& d)
{
    if (d.isValid())
        e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    else
        e->clear();
}

// Drops the mask's punctuation: "(011)2345-6789" becomes "01123456789", and a blank mask becomes
// an empty string. When such bare digits are set on a masked field again, the mask puts the
// punctuation back, so preencherCampos needs no formatting of its own.
QString digitos(const QString& t)
{
    QString r;
    for (const QChar ch : t)
        if (ch.isDigit())
            r += ch;
    return r;
}

// itens may be left out for a list that is filled later, as the branch list is.
QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens = {})
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setMinimumWidth(200);
    return c;
}

// Text that Currency::parse rejects counts as zero instead of raising an error, so the range
// checks in gravar have a number to compare whatever was typed.
Currency moeda(const QLineEdit* e)
{
    return Currency::parse(e->text().trimmed()).value_or(Currency());
}

} // namespace

// Creates the widgets and their connections without touching the employee record: the action and
// the employee are set after construction, and FormShow applies them at the first display.
T_frmFuncCadAlt::T_frmFuncCadAlt(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmFuncCadAlt"));
    setWindowTitle(QStringLiteral("Alteração"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    lblTitulo = ui::Form::rotuloTitulo(QString(), this);
    raiz->addWidget(lblTitulo);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);

    // "Geral"
    auto* geral = new QWidget(PageControl1);
    auto* lg = new QVBoxLayout(geral);
    GroupBox1 = new QGroupBox(geral);
    lg->addWidget(GroupBox1);
    auto* f1 = new QFormLayout(GroupBox1);
    txtNome = campo(GroupBox1, "txtNome", 40, Caixa::Maiusculas);
    // The first letter of each text is the stored code: lerCampos saves "M" or "F" with left(1),
    // and preencherCampos maps those codes to indexes 0 and 1. Changing the wording or the order
    // changes what is saved or shown.
    cboSexo = lista(GroupBox1, "cboSexo", {QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    txtEndereco = campo(GroupBox1, "txtEndereco", 40, Caixa::Maiusculas);
    txtBairro = campo(GroupBox1, "txtBairro", 25, Caixa::Maiusculas);
    txtCidade = campo(GroupBox1, "txtCidade", 25, Caixa::Maiusculas);
    txtCep = mascarado(GroupBox1, "txtCep", QStringLiteral("99-999-999"));
    txtTelefone = mascarado(GroupBox1, "txtTelefone", QStringLiteral("(999)9999-9999"));
    txtCelular = mascarado(GroupBox1, "txtCelular", QStringLiteral("(999)9999-9999"));
    txtNascimento = campoData(GroupBox1, "txtNascimento");
    txtEmail = campo(GroupBox1, "txtEmail", 60, Caixa::Minusculas);
    txtObservacao = new QPlainTextEdit(GroupBox1);
    txtObservacao->setObjectName(QStringLiteral("txtObservacao"));
    txtObservacao->setTabChangesFocus(true);
    txtObservacao->setMaximumHeight(70);
    cboFilial = lista(GroupBox1, "cboFilial");
    cboFilial->setEditable(true);
    // An editable combo box adds typed text to its own list on Enter by default. NoInsert prevents
    // that while still letting a branch be typed.
    cboFilial->setInsertPolicy(QComboBox::NoInsert);
    // A new employee belongs to the logged-in branch unless another is chosen.
    cboFilial->setEditText(glb_filial);
    // The leading digit is what gets saved, "1-Administrador" as "1", and it equals the index of
    // the entry, which preencherCampos relies on when it selects the level.
    cboNivelHierarquia = lista(GroupBox1, "cboNivelHierarquia", {QStringLiteral("0-Colaborador"), QStringLiteral("1-Administrador")});
    cboIdhierarquia = lista(GroupBox1, "cboIdhierarquia", {funcionarios::naoSubordinado()});
    // lerCampos reads the number attached to the entry, not its text, and 0 means no superior. It
    // is stored as a qint64, the type selecionarSuperior uses when it searches with findData.
    cboIdhierarquia->setItemData(0, qint64(0));
    cboIdhierarquia->setMinimumWidth(280);
    f1->addRow(QStringLiteral("Nome :"), txtNome);
    f1->addRow(QStringLiteral("Sexo :"), cboSexo);
    f1->addRow(QStringLiteral("Endereço :"), txtEndereco);
    f1->addRow(QStringLiteral("Bairro "), txtBairro);
    f1->addRow(QStringLiteral("Cidade :"), txtCidade);
    f1->addRow(QStringLiteral("CEP "), txtCep);
    f1->addRow(QStringLiteral("Telefone :"), txtTelefone);
    f1->addRow(QStringLiteral("Celular :"), txtCelular);
    f1->addRow(QStringLiteral("Nascimento :"), txtNascimento);
    f1->addRow(QStringLiteral("E-mail :"), txtEmail);
    f1->addRow(QStringLiteral("Observação :"), txtObservacao);
    f1->addRow(QStringLiteral("Filial:"), cboFilial);
    f1->addRow(QStringLiteral("Nível Hieráquico:"), cboNivelHierarquia);
    f1->addRow(QStringLiteral("Subordinado a:"), cboIdhierarquia);
    PageControl1->addTab(geral, QStringLiteral("Geral"));

    // "Documentos"
    auto* documentos = new QWidget(PageControl1);
    auto* ld = new QVBoxLayout(documentos);
    GroupBox2 = new QGroupBox(documentos);
    ld->addWidget(GroupBox2);
    ld->addStretch();
    auto* f2 = new QFormLayout(GroupBox2);
    txtCpf = mascarado(GroupBox2, "txtCpf", QStringLiteral("999.999.999/99"));
    txtPis = campo(GroupBox2, "txtPis", 20);
    txtIdentidade = campo(GroupBox2, "txtIdentidade", 15);
    f2->addRow(QStringLiteral("CPF :"), txtCpf);
    f2->addRow(QStringLiteral("PIS :"), txtPis);
    f2->addRow(QStringLiteral("Identidade :"), txtIdentidade);
    PageControl1->addTab(documentos, QStringLiteral("Documentos"));

    // "Informações"
    auto* info = new QWidget(PageControl1);
    auto* li = new QVBoxLayout(info);
    GroupBox3 = new QGroupBox(info);
    li->addWidget(GroupBox3);
    li->addStretch();
    auto* f3 = new QFormLayout(GroupBox3);
    txtFuncao = campo(GroupBox3, "txtFuncao", 20, Caixa::Maiusculas);
    txtDataAdmissao = campoData(GroupBox3, "txtDataAdmissao");
    txtqtdsal = ui::Form::valorNomeado(GroupBox3, "txtqtdsal");
    txtSalario = ui::Form::valorNomeado(GroupBox3, "txtSalario");
    txtqtdsal->setText(QStringLiteral("0.00"));
    txtSalario->setText(QStringLiteral("0.00"));
    txtDataAcertoContas = campoData(GroupBox3, "txtDataAcertoContas");
    txtDataUltFerias = campoData(GroupBox3, "txtDataUltFerias");
    txtDemissao = campoData(GroupBox3, "txtDemissao");
    f3->addRow(QStringLiteral("Função :"), txtFuncao);
    f3->addRow(QStringLiteral("Data Admissão :"), txtDataAdmissao);
    f3->addRow(QStringLiteral("Qtd. Salário:"), txtqtdsal);
    f3->addRow(QStringLiteral("Valor Salário:"), txtSalario);
    f3->addRow(QStringLiteral("Data acerto de contas :"), txtDataAcertoContas);
    f3->addRow(QStringLiteral("Data últimas férias :"), txtDataUltFerias);
    f3->addRow(QStringLiteral("Demissão :"), txtDemissao);
    PageControl1->addTab(info, QStringLiteral("Informações"));

    // The hierarchy.
    auto* arvore = new QWidget(PageControl1);
    auto* la = new QVBoxLayout(arvore);
    BitBtn1 = ui::Form::botaoNomeado(arvore, "BitBtn1", QStringLiteral("Mostrar hierarquia"));
    TreeView1 = new QTreeWidget(arvore);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    Memo1 = new QPlainTextEdit(arvore);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(80);
    la->addWidget(BitBtn1, 0, Qt::AlignLeft);
    la->addWidget(TreeView1);
    la->addWidget(Memo1);
    PageControl1->addTab(arvore, QStringLiteral("Hierarquia"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btCadastrar = ui::Form::botaoNomeado(this, "btCadastrar", QStringLiteral("Cadastrar"));
    btAlterar = ui::Form::botaoNomeado(this, "btAlterar", QStringLiteral("Alterar"));
    btsair = ui::Form::botaoNomeado(this, "btsair", QStringLiteral("&Cancelar"));
    for (QPushButton* b : {btCadastrar, btAlterar, btsair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // Enter walks the first page, its three lists included, then the documents, then the information.
    setTabOrder(txtNome, cboSexo);
    setTabOrder(cboSexo, txtEndereco);
    setTabOrder(txtEndereco, txtBairro);
    setTabOrder(txtBairro, txtCidade);
    setTabOrder(txtCidade, txtCep);
    setTabOrder(txtCep, txtTelefone);
    setTabOrder(txtTelefone, txtCelular);
    setTabOrder(txtCelular, txtNascimento);
    setTabOrder(txtNascimento, txtEmail);
    setTabOrder(txtEmail, txtObservacao);
    setTabOrder(txtObservacao, cboFilial);
    setTabOrder(cboFilial, cboNivelHierarquia);
    setTabOrder(cboNivelHierarquia, cboIdhierarquia);

    // The form sees the keys and focus changes of these children through the filter alone. Without
    // it, typed letters would change the fixed lists, Tab would miss the jump to the next page,
    // and the branches and superiors would not be reloaded on entry.
    for (QComboBox* c : {cboSexo, cboNivelHierarquia, cboIdhierarquia})
        c->installEventFilter(this);
    txtObservacao->installEventFilter(this);
    txtIdentidade->installEventFilter(this);
    cboFilial->installEventFilter(this);

    auto* conferencias = new ui::ConferenciaCampos(this);
    // txtCpfExit answers whether the CPF may be left as it stands. The cancel button is exempted
    // below, so that an unfinished CPF does not stand in the way of giving up.
    conferencias->conferirAoSair(txtCpf, [this] { return txtCpfExit(); });
    conferencias->semConferenciaPara(btsair);
    // editingFinished comes on Enter or when the focus leaves, not at each keystroke, so the
    // quantity is not reformatted while it is still being typed.
    connect(txtqtdsal, &QLineEdit::editingFinished, this, &T_frmFuncCadAlt::txtqtdsalExit);
    connect(btCadastrar, &QPushButton::clicked, this, &T_frmFuncCadAlt::btCadastrarClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmFuncCadAlt::btAlterarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmFuncCadAlt::BitBtn1Click);
    resize(620, 640);
}

void T_frmFuncCadAlt::primeiraExibicao()
{
    FormShow();
}

// Expects acao_func to be set already, and funcionario too unless a new employee is being
// registered. An action other than "Cadastrar" and "Alterar" is treated as a view: both save
// buttons are hidden and the fields disabled.
void T_frmFuncCadAlt::FormShow()
{
    lblTitulo->setText(acao_func + QStringLiteral(" funcionário"));
    const bool cadastrar = acao_func == QLatin1String("Cadastrar");
    const bool alterar = acao_func == QLatin1String("Alterar");
    btCadastrar->setVisible(cadastrar);
    btAlterar->setVisible(alterar);
    // Must come before preencherCampos: with the superiors not yet loaded, selecionarSuperior
    // would not find the stored number and would show it bare instead of the superior's entry. A
    // failure is shown here and the form still opens.
    ui::comErroMostrado([&] { cboIdhierarquiaEnter(); });
    if (cadastrar) {
        // Index -1 selects nothing, so lerCampos reads an empty sex until the user picks one, and
        // a forgotten choice does not pass for "Masculino".
        cboSexo->setCurrentIndex(-1);
        cboNivelHierarquia->setCurrentIndex(0);
        cboIdhierarquia->setCurrentIndex(0);
    } else {
        preencherCampos(!alterar);
    }
    if (cadastrar || alterar) {
        PageControl1->setCurrentIndex(PaginaGeral);
        txtNome->setFocus();
    } else {
        // The group boxes are disabled rather than the pages or the tab widget, so the user can
        // still change tabs. The hierarchy page lies outside these boxes and its button keeps
        // working.
        GroupBox1->setEnabled(false);
        GroupBox2->setEnabled(false);
        GroupBox3->setEnabled(false);
        PageControl1->setCurrentIndex(PaginaArvore);
        BitBtn1->setFocus();
    }
}

// Counterpart of lerCampos. An alteration saves the whole record as read from the widgets, so a
// field added there has to be loaded here as well, or the stored value would be replaced by
// whatever the widget held.
void T_frmFuncCadAlt::preencherCampos(bool visualizar)
{
    const funcionarios::Funcionario& f = funcionario;
    txtNome->setText(f.nome);
    // A stored value other than "M" or "F" leaves the list with nothing selected.
    cboSexo->setCurrentIndex(f.sexo == QLatin1String("M") ? 0 : f.sexo == QLatin1String("F") ? 1 : -1);
    txtEndereco->setText(f.endereco);
    txtBairro->setText(f.bairro);
    txtCidade->setText(f.cidade);
    txtCep->setText(f.cep);
    txtTelefone->setText(f.telefone);
    txtCelular->setText(f.celular);
    txtObservacao->setPlainText(f.observacao);
    txtCpf->setText(f.cpf);
    txtPis->setText(f.pis);
    txtIdentidade->setText(f.identidade);
    txtFuncao->setText(f.funcao);
    txtSalario->setText(f.salario.format(u"##0.00"));
    txtEmail->setText(f.email);
    // A view shows a stored zero date as it is; an alteration shows it empty.
    const auto data = [&](QLineEdit* e, const QDate& d) {
        escreverData(e, visualizar && !d.isValid() ? funcionarios::dataZero() : d);
    };
    data(txtNascimento, f.datanascimento);
    data(txtDataAdmissao, f.dataadmissao);
    data(txtDemissao, f.demissao);
    data(txtDataAcertoContas, f.dataacertocontas);
    data(txtDataUltFerias, f.dataultferias);
    if (visualizar)
        return;
    txtqtdsal->setText(f.qtdsalario.format(u"0.00"));
    cboFilial->setEditText(f.codigofilial);
    cboNivelHierarquia->setCurrentIndex(f.nivelhierarquia == QLatin1String("1") ? 1 : 0);
    selecionarSuperior(f.idhierarquia);
}

// Selects by number and makes sure the number survives a later save. With 7 stored and 0, 3 and 5
// in the list, findData gives -1, an entry "7" is appended at index 3 and selected, and lerCampos
// reads 7 again.
void T_frmFuncCadAlt::selecionarSuperior(qint64 inc)
{
    int i = cboIdhierarquia->findData(inc);
    if (i < 0) {
        // A superior no longer registered: its number, as stored.
        cboIdhierarquia->addItem(QString::number(inc), inc);
        i = cboIdhierarquia->count() - 1;
    }
    cboIdhierarquia->setCurrentIndex(i);
}

void T_frmFuncCadAlt::cboFilialEnter()
{
    comissao::preencherFiliais(cboFilial);
}

// Reloads the superiors without losing the choice. The number is read before clear(), which
// removes the entries together with their data, and is selected again afterwards. With nothing
// selected, 0 is used.
void T_frmFuncCadAlt::cboIdhierarquiaEnter()
{
    const qint64 atual = cboIdhierarquia->currentIndex() >= 0 ? cboIdhierarquia->currentData().toLongLong() : 0;
    cboIdhierarquia->clear();
    for (const auto& [inc, texto] : funcionarios::superiores(_dm11().ConnecDm11))
        cboIdhierarquia->addItem(texto, inc);
    selecionarSuperior(atual);
}

// Returns true when the CPF is accepted. The mask's punctuation is removed before the check. On a
// refusal the page is switched back before the focus is set, because the user may already have
// moved to another tab.
bool T_frmFuncCadAlt::txtCpfExit()
{
    if (ValidaCPF(digitos(txtCpf->text())))
        return true;
    mensagem = QStringLiteral("CPF Errado !");
    T_frmMensagens::Mensagem(mensagem, u'E', {mbOk});
    PageControl1->setCurrentIndex(PaginaDocumentos);
    txtCpf->setFocus();
    return false;
}

// Replaces whatever txtSalario held with the amount salarioDe gives for this quantity and the
// parameter "valorsalario", so a salary that differs from it has to be typed after the quantity.
// The quantity is rewritten too, and unreadable text becomes 0.00.
void T_frmFuncCadAlt::txtqtdsalExit()
{
    const Currency qtd = moeda(txtqtdsal);
    txtqtdsal->setText(qtd.format(u"0.00"));
    txtSalario->setText(
        funcionarios::salarioDe(qtd, parametrosAtuais().cf.valor(QStringLiteral("valorsalario"))).format(u"##0.00"));
}

// Collects the widgets into a new record without judging them; the checks belong to gravar and
// funcionarios::gravar.
funcionarios::Funcionario T_frmFuncCadAlt::lerCampos() const
{
    funcionarios::Funcionario f;
    // An alteration carries the number of the employee that was loaded; a registration carries 0,
    // having no number yet.
    f.inc = acao_func == QLatin1String("Alterar") ? funcionario.inc : 0;
    // Five characters go into the record, whether the text was typed or picked from the list;
    // anything after them is dropped.
    f.codigofilial = cboFilial->currentText().left(5);
    f.nome = txtNome->text().trimmed();
    f.endereco = txtEndereco->text().trimmed();
    f.bairro = txtBairro->text().trimmed();
    // displayText keeps the mask's layout, so the CEP is stored with its hyphens, as in
    // "01-234-567", while the telephones and the CPF below are reduced to digits.
    f.cep = txtCep->displayText();
    f.cidade = txtCidade->text().trimmed();
    f.telefone = digitos(txtTelefone->text());
    f.celular = digitos(txtCelular->text());
    f.cpf = digitos(txtCpf->text());
    f.identidade = txtIdentidade->text().trimmed();
    f.pis = txtPis->text().trimmed();
    f.dataadmissao = lerData(txtDataAdmissao);
    f.demissao = lerData(txtDemissao);
    f.funcao = txtFuncao->text().trimmed();
    f.datanascimento = lerData(txtNascimento);
    f.salario = moeda(txtSalario);
    // The editor sets no limit of its own, so the remarks are cut here: of 2600 characters the
    // first 2500 are kept.
    f.observacao = txtObservacao->toPlainText().left(2500);
    f.dataultferias = lerData(txtDataUltFerias);
    f.dataacertocontas = lerData(txtDataAcertoContas);
    f.sexo = cboSexo->currentText().left(1);
    f.email = txtEmail->text().trimmed();
    f.qtdsalario = moeda(txtqtdsal);
    f.nivelhierarquia = cboNivelHierarquia->currentText().left(1);
    f.idhierarquia = cboIdhierarquia->currentIndex() >= 0 ? cboIdhierarquia->currentData().toLongLong() : 0;
    return f;
}

// The page is switched first, so that the field is visible when it receives the focus.
void T_frmFuncCadAlt::irPara(int pagina, QWidget* c)
{
    PageControl1->setCurrentIndex(pagina);
    c->setFocus();
}

// Shared by both save buttons; acao_func decides the record number in lerCampos and the closing
// message. The form closes on success alone. After a failed check, an error or a refusal it stays
// open with the typed values.
void T_frmFuncCadAlt::gravar()
{
    funcionarios::Funcionario f = lerCampos();
    // Both limits are allowed: 0.00 and 100.00 pass, 100.01 and negative quantities are refused.
    // The same pattern holds for the salary below, up to 999999.
    if (f.qtdsalario > Currency::fromUnits(100) || f.qtdsalario < Currency()) {
        mensagem = QStringLiteral("A quantidade de salários deve estar entre 0 e 100 !");
        T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
        irPara(PaginaInformacoes, txtqtdsal);
        return;
    }
    if (f.salario > Currency::fromUnits(999999) || f.salario < Currency()) {
        mensagem = QStringLiteral("O salário deve estar entre 0 e 999999 !");
        T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
        irPara(PaginaInformacoes, txtSalario);
        return;
    }
    // Two kinds of failure are kept apart: an error makes comErroMostrado return false after
    // showing it, while a broken rule comes back as a Recusa. An empty recusa means the record was
    // saved.
    std::optional<funcionarios::Recusa> recusa;
    if (!ui::comErroMostrado([&] { recusa = funcionarios::gravar(_dm11().ConnecDm11, f); }))
        return;
    if (recusa) {
        mensagem = recusa->mensagem;
        T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
        using funcionarios::Campo;
        // The refusal names a field and knows nothing of the form, so the page and widget are
        // paired here. A new Campo value needs its own case, or the message would appear without
        // the form moving to the field.
        switch (recusa->campo) {
        case Campo::Nome: irPara(PaginaGeral, txtNome); break;
        case Campo::Sexo: irPara(PaginaGeral, cboSexo); break;
        case Campo::Nascimento: irPara(PaginaGeral, txtNascimento); break;
        case Campo::Funcao: irPara(PaginaInformacoes, txtFuncao); break;
        case Campo::Admissao: irPara(PaginaInformacoes, txtDataAdmissao); break;
        case Campo::Nivel: irPara(PaginaGeral, cboNivelHierarquia); break;
        case Campo::Superior: irPara(PaginaGeral, cboIdhierarquia); break;
        }
        return;
    }
    // Updated after a successful save only, so a refused attempt leaves the loaded employee as it
    // was.
    funcionario = f;
    mensagem = acao_func == QLatin1String("Alterar") ? QStringLiteral("Funcionário alterado !")
                                                     : QStringLiteral("Funcionário cadastrado !");
    T_frmMensagens::Mensagem(mensagem, u'I', {mbOk});
    accept();
}

void T_frmFuncCadAlt::btCadastrarClick()
{
    gravar();
}

void T_frmFuncCadAlt::btAlterarClick()
{
    gravar();
}

// The hierarchy is fetched before the tree is cleared, so if the query fails the previous drawing
// stays on screen under the error message.
void T_frmFuncCadAlt::BitBtn1Click()
{
    ui::comErroMostrado([&] {
        const funcionarios::Arvore a = funcionarios::arvore(_dm11().ConnecDm11);
        // The tree is emptied before each drawing.
        TreeView1->clear();
        // The lambda calls itself for the subordinates, which needs a named std::function captured
        // by reference. A null parent places the node at the top level of TreeView1; otherwise it
        // hangs under the node that called it.
        std::function<void(QTreeWidgetItem*, const funcionarios::No&)> colocar = [&](QTreeWidgetItem* pai,
                                                                                     const funcionarios::No& no) {
            auto* it = pai ? new QTreeWidgetItem(pai, QStringList{no.nome})
                           : new QTreeWidgetItem(TreeView1, QStringList{no.nome});
            for (const funcionarios::No& f : no.filhos)
                colocar(it, f);
        };
        for (const funcionarios::No& r : a.raizes)
            colocar(nullptr, r);
        TreeView1->expandAll();
        for (const QString& l : a.consultas)
            Memo1->appendPlainText(l);
    });
}

bool T_frmFuncCadAlt::enterPressed(QWidget* focused)
{
    // From the superior, Enter goes on to the documents; from the identity, to the information.
    if (focused == cboIdhierarquia) {
        irPara(PaginaDocumentos, txtCpf);
        return true;
    }
    if (focused == txtIdentidade) {
        irPara(PaginaInformacoes, txtFuncao);
        return true;
    }
    // The base class decides what Enter does on the other fields.
    return ui::Form::enterPressed(focused);
}

bool T_frmFuncCadAlt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter never adds a line to the remarks: it moves on.
        if (watched == txtObservacao && enter && !(k->modifiers() & ~Qt::KeypadModifier)) {
            // Follows the tab order set in the constructor, which leads from the remarks to the
            // branch. Returning true keeps the editor from receiving the key. The keypad's Enter
            // carries KeypadModifier, so that flag is masked out of the test above.
            focusNextChild();
            return true;
        }
        // Tab on the last field of a page has to do what Enter does, because the next field lies
        // on another page that must be opened first. Shift+Tab carries a modifier and still goes
        // backwards.
        if (k->key() == Qt::Key_Tab && !(k->modifiers() & ~Qt::KeypadModifier) &&
            (watched == cboIdhierarquia || watched == txtIdentidade))
            return enterPressed(static_cast<QWidget*>(watched));
        // The lists of fixed values take no typed text: they are chosen from their lists.
        if ((watched == cboSexo || watched == cboNivelHierarquia || watched == cboIdhierarquia) && !enter &&
            !k->text().isEmpty() && k->text().at(0).isPrint() && k->key() != Qt::Key_Space)
            return true;
    }
    // The lists are reloaded when the user enters them, so branches or employees added meanwhile
    // appear. The isVisible test keeps focus changes from running queries while the form is not on
    // screen. The event still goes on to the base class.
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible()) {
        if (watched == cboFilial)
            ui::comErroMostrado([&] { cboFilialEnter(); });
        else if (watched == cboIdhierarquia)
            ui::comErroMostrado([&] { cboIdhierarquiaEnter(); });
    }
    return ui::Form::eventFilter(watched, event);
}
