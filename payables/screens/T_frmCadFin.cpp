/*
 * Shows one finance company in a form and lets a user with the manager right change it or enter
 * the first one. On first display FormShow reads the first row and either fills the locked boxes
 * or, with no row, opens them for a new company. btAlterarClick unlocks the panel; btSalvarClick
 * checks the boxes, writes them and locks the panel again through mostrando. The member id_ ties
 * these steps together: 0 stands for a company not yet stored. CNPJ and CEP are edited as plain
 * digits and shown with punctuation, which eventFilter and the two Exit checks keep up.
 */
#include "payables/screens/T_frmCadFin.h"

#include "core/DataModules.h"
#include "core/access/Access.h"
#include "payables/Financeira.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

using namespace payables;

namespace {

Connection& conexaoCadFin()
{
    return _dm().ConnecDm;
}

// Typed text kept in upper (or lower) case.
void caixaCadFin(QLineEdit* e, bool maiusculas)
{
    // textEdited is sent for the operator's typing but not for setText, so the setText inside
    // cannot start this handler again, and texts loaded by FormShow keep the case they were stored
    // in.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, maiusculas](const QString& t) {
        const int p = e->cursorPosition();
        e->setText(maiusculas ? t.toUpper() : t.toLower());
        // setText leaves the cursor at the end; without this a letter typed in the middle of a
        // name would throw the cursor to its end.
        e->setCursorPosition(p);
    });
}

} // namespace

T_frmCadFin::T_frmCadFin(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Cadastro da Financeira / Factoring"), this));
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(Panel1);
    txtNome = campoNomeado(Panel1, "txtNome", 50);
    txtFantasia = campoNomeado(Panel1, "txtFantasia", 40);
    txtCNPJ = campoNomeado(Panel1, "txtCNPJ", 18);
    txtIM = campoNomeado(Panel1, "txtIM", 20);
    txtIE = campoNomeado(Panel1, "txtIE", 20);
    txtEndereco = campoNomeado(Panel1, "txtEndereco", 50);
    txtBairro = campoNomeado(Panel1, "txtBairro", 20);
    txtCEP = campoNomeado(Panel1, "txtCEP", 10);
    // The validator holds back typed characters other than digits. A text put in by setText is not
    // held back, which is how txtCEPExit can show the masked form in the same box.
    txtCEP->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), txtCEP));
    cboUF = new QComboBox(Panel1);
    cboUF->setObjectName(QStringLiteral("cboUF"));
    cboUF->setEditable(true);
    cboUF->addItems(QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE TO")
                        .split(QLatin1Char(' ')));
    cboUF->setCurrentText(QStringLiteral("PE"));
    txtCidade = campoNomeado(Panel1, "txtCidade", 30);
    txtFone1 = campoNomeado(Panel1, "txtFone1", 16);
    txtFone2 = campoNomeado(Panel1, "txtFone2", 16);
    txtFax = campoNomeado(Panel1, "txtFax", 16);
    txtEmail = campoNomeado(Panel1, "txtEmail", 40);
    txtContrato = campoNomeado(Panel1, "txtContrato", 10);
    txtDataContrato = new QDateEdit(QDate::currentDate(), Panel1);
    txtDataContrato->setObjectName(QStringLiteral("txtDataContrato"));
    txtDataContrato->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    for (QLineEdit* e : {txtNome, txtFantasia, txtEndereco, txtBairro, txtCidade, txtFax})
        caixaCadFin(e, true);
    // Each box wide enough to show what it holds (up to 30 characters; longer texts scroll).
    for (QLineEdit* e : {txtNome, txtFantasia, txtCNPJ, txtIM, txtIE, txtEndereco, txtBairro, txtCEP, txtCidade,
                         txtFone1, txtFone2, txtFax, txtEmail, txtContrato})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * std::min(e->maxLength(), 30) * 3 / 4 +
                           12);
    caixaCadFin(txtEmail, false);

    int l = 0;
    // Lays two labelled boxes on one grid row and moves the shared counter l to the next; a null
    // w2 leaves the right half of the row empty.
    const auto linha = [&](const QString& r1, QWidget* w1, const QString& r2, QWidget* w2) {
        g->addWidget(new QLabel(r1, Panel1), l, 0);
        g->addWidget(w1, l, 1);
        if (w2) {
            g->addWidget(new QLabel(r2, Panel1), l, 2);
            g->addWidget(w2, l, 3);
        }
        ++l;
    };
    linha(QStringLiteral("Nome da Empresa:"), txtNome, QStringLiteral("Nome de Fantasia:"), txtFantasia);
    linha(QStringLiteral("CNPJ:"), txtCNPJ, QStringLiteral("Insc.Municipal"), txtIM);
    linha(QStringLiteral("Insc.Estadual:"), txtIE, QStringLiteral("Endereço:"), txtEndereco);
    linha(QStringLiteral("Bairro:"), txtBairro, QStringLiteral("CEP"), txtCEP);
    linha(QStringLiteral("Estado"), cboUF, QStringLiteral("Cidade:"), txtCidade);
    linha(QStringLiteral("Telefone1:"), txtFone1, QStringLiteral("Telefone2:"), txtFone2);
    linha(QStringLiteral("Fax:"), txtFax, QStringLiteral("Email:"), txtEmail);
    linha(QStringLiteral("N.º Contrato:"), txtContrato, QStringLiteral("Data Assinatura do Contrato :"),
          txtDataContrato);
    v->addWidget(Panel1);

    auto* b = new QHBoxLayout;
    btAlterar = botaoNomeado(this, "btAlterar", QStringLiteral("&Editar"));
    btSalvar = botaoNomeado(this, "btSalvar", QStringLiteral("&Salvar"));
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    b->addStretch();
    b->addWidget(btAlterar);
    b->addWidget(btSalvar);
    b->addWidget(btFechar);
    v->addLayout(b);
    // The window starts locked; FormShow decides what opens once it knows the register and the
    // operator's right.
    btSalvar->setEnabled(false);
    Panel1->setEnabled(false);

    connect(btAlterar, &QPushButton::clicked, this, &T_frmCadFin::btAlterarClick);
    connect(btSalvar, &QPushButton::clicked, this, &T_frmCadFin::btSalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // The filter takes the mask off when the cursor enters these two boxes and checks the text
    // when it leaves them.
    txtCNPJ->installEventFilter(this);
    txtCEP->installEventFilter(this);
}

void T_frmCadFin::primeiraExibicao()
{
    FormShow();
}

void T_frmCadFin::aviso(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

// Puts the window in its viewing state: boxes locked, nothing to save, and editing offered to a
// manager. Both a load and a finished save end here.
void T_frmCadFin::mostrando()
{
    Panel1->setEnabled(false);
    const bool gerente = acesso::temDireito(QStringLiteral("gerente"));
    btAlterar->setEnabled(gerente);
    btSalvar->setEnabled(false);
}

// Loads the first company. A failed read is shown by comErroMostrado and leaves the boxes and
// buttons as they were; an empty register is a different case and opens the panel for entry at
// once.
void T_frmCadFin::FormShow()
{
    std::optional<Financeira> f;
    if (!ui::comErroMostrado([&] { f = primeiraFinanceira(conexaoCadFin()); }))
        return;
    const bool gerente = acesso::temDireito(QStringLiteral("gerente"));
    btAlterar->setEnabled(gerente);
    btSalvar->setEnabled(false);
    if (!f) {
        aviso(QStringLiteral("Nenhuma financeira cadastrada, cadastre agora !"), QLatin1Char('I'));
        Panel1->setEnabled(true);
        btAlterar->setEnabled(false);
        // Every save of the company needs the manager's right, the first one too.
        btSalvar->setEnabled(gerente);
        txtNome->setFocus();
        return;
    }
    // From here on a save counts as a change of this row, because btSalvarClick takes id_ 0 as the
    // mark of a new company.
    id_ = f->id;
    txtNome->setText(f->empresa);
    txtFantasia->setText(f->fantasia);
    txtCNPJ->setText(f->cnpj);
    txtIE->setText(f->inscricao);
    txtIM->setText(f->inscricaomunicipal);
    txtEndereco->setText(f->endereco);
    txtBairro->setText(f->bairro);
    txtCEP->setText(f->cep);
    cboUF->setCurrentText(f->estado);
    txtCidade->setText(f->cidade);
    txtFone1->setText(f->telefone1);
    txtFone2->setText(f->telefone2);
    txtFax->setText(f->telefone3);
    txtEmail->setText(f->email);
    txtContrato->setText(f->ncontrato);
    // A row without a contract date leaves the date box alone, so on the first load it goes on
    // showing the current day set in the constructor.
    if (f->datacontrato.isValid())
        txtDataContrato->setDate(f->datacontrato);
    mostrando();
}

void T_frmCadFin::btAlterarClick()
{
    Panel1->setEnabled(true);
    txtNome->setFocus();
    txtNome->selectAll();
    btAlterar->setEnabled(false);
    btSalvar->setEnabled(true);
}

// Checks run from the cheapest to the last gate: empty name, empty CNPJ, the CNPJ and CEP checks,
// then the manager right. The first refusal stops the save before anything is written.
void T_frmCadFin::btSalvarClick()
{
    if (txtNome->text().isEmpty()) {
        aviso(QStringLiteral("Digite o nome da empresa!"), QLatin1Char('I'));
        txtNome->setFocus();
        return;
    }
    if (txtCNPJ->text().isEmpty()) {
        aviso(QStringLiteral("Digite o número do CNPJ da empresa!"), QLatin1Char('C'));
        txtCNPJ->setFocus();
        return;
    }
    // The boxes are checked when the cursor leaves them; a save reached by its key while the CNPJ or
    // CEP box still holds a text not checked checks it here, so that no unchecked number is written.
    if (!txtCNPJExit())
        return;
    // An empty CEP is let through here, while a filled one must pass the same check as on leaving
    // the box.
    if (!txtCEP->text().isEmpty() && !txtCEPExit())
        return;
    // The right is asked again just before writing, so the save does not rest on the button's
    // state alone.
    if (!acesso::temDireito(QStringLiteral("gerente")))
        return;
    Financeira f;
    f.id = id_;
    f.empresa = txtNome->text();
    f.fantasia = txtFantasia->text();
    // txtCNPJExit has just rewritten the box, so the text taken here carries its punctuation; the
    // same goes for a filled CEP.
    f.cnpj = txtCNPJ->text();
    f.inscricao = txtIE->text();
    f.inscricaomunicipal = txtIM->text();
    f.endereco = txtEndereco->text();
    f.bairro = txtBairro->text();
    f.cep = txtCEP->text();
    f.estado = cboUF->currentText();
    f.cidade = txtCidade->text();
    f.telefone1 = txtFone1->text();
    f.telefone2 = txtFone2->text();
    // The fax travels in telefone3, as FormShow reads it; the two places must stay in step.
    f.telefone3 = txtFax->text();
    f.email = txtEmail->text();
    f.ncontrato = txtContrato->text();
    f.datacontrato = txtDataContrato->date();
    // Taken before id_ is overwritten below, since the closing message differs for a first entry
    // and a change.
    const bool nova = id_ == 0;
    std::optional<Financeira> gravada;
    // The write and the reading back share one guard: an error in either is shown and the panel
    // stays open with the typed texts.
    if (!ui::comErroMostrado([&] {
            gravarFinanceira(conexaoCadFin(), f);
            gravada = primeiraFinanceira(conexaoCadFin());
        }))
        return;
    // Keeping the id held by f after the write makes a second save in the same window a change and
    // not another new company.
    id_ = f.id;
    // The message names the company as read back from the register, or as typed if no row came
    // back.
    const QString nome = gravada ? gravada->empresa : f.empresa;
    aviso(QStringLiteral("Financeira ") + nome +
              (nova ? QStringLiteral(" cadastrtada com sucesso!") : QStringLiteral(" Alterada com sucesso!")),
          QLatin1Char('I'));
    mostrando();
}

// Strips the punctuation first, so it can run again on a text it has already masked. A refused
// number is reported, keeps the cursor and gives false, which stops btSalvarClick and
// enterPressed.
bool T_frmCadFin::txtCNPJExit()
{
    const QString t = cnpjSemMascara(txtCNPJ->text());
    if (const auto r = recusaCNPJ(t)) {
        aviso(r->texto, r->tipo);
        voltar(txtCNPJ);
        return false;
    }
    txtCNPJ->setText(cnpjComMascara(t));
    return true;
}

bool T_frmCadFin::txtCEPExit()
{
    // cepComMascara gives no value for digits it cannot accept, and that absence is the refusal.
    const auto cep = cepComMascara(cepSemMascara(txtCEP->text()));
    if (!cep) {
        aviso(QStringLiteral("CEP incorreto !"), QLatin1Char('C'));
        voltar(txtCEP);
        return false;
    }
    txtCEP->setText(*cep);
    return true;
}

void T_frmCadFin::voltar(QLineEdit* campo)
{
    campo->setFocus();
    campo->selectAll();
    // Leaving by the mouse: the edit drops its selection when its focus-out ends, so select again after.
    QTimer::singleShot(0, campo, [campo] {
        // By the time the timer fires the cursor may have gone elsewhere; selecting then would
        // mark text in a box nobody is in.
        if (campo->hasFocus())
            campo->selectAll();
    });
}

// Returning true ends the handling of Enter here, so the cursor stays in the refused box. Other
// cases go to the base form.
bool T_frmCadFin::enterPressed(QWidget* focused)
{
    // Enter checks the box before the cursor moves; a refused text keeps the cursor.
    if (focused == txtCNPJ && !txtCNPJExit())
        return true;
    if (focused == txtCEP && !txtCEPExit())
        return true;
    return ui::Form::enterPressed(focused);
}

// Acts on the focus events and then hands each event on to the base, so the boxes still get their
// normal behaviour. The lengths tell a masked text from a bare one: a CNPJ has 14 digits and 4
// marks, 18 in all, and a CEP 8 digits and 2 marks, 10 in all. The check on leaving is skipped
// while the panel is locked, since nothing is being edited then.
bool T_frmCadFin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        // Only a masked text is rewritten, so that a refused text keeps its selection.
        if (watched == txtCNPJ && txtCNPJ->text().size() == 18)
            txtCNPJ->setText(cnpjSemMascara(txtCNPJ->text()));
        else if (watched == txtCEP && txtCEP->text().size() == 10)
            txtCEP->setText(cepSemMascara(txtCEP->text()));
    } else if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && Panel1->isEnabled()) {
        // Leaving for "&Fechar" closes without checking the box.
        if (QApplication::focusWidget() != btFechar) {
            // Qt has already moved the focus when it delivers the focus-out, so focusWidget()
            // above names the box or button being entered, not the one being left.
            if (watched == txtCNPJ)
                txtCNPJExit();
            else if (watched == txtCEP)
                txtCEPExit();
        }
    }
    return ui::Form::eventFilter(watched, event);
}
