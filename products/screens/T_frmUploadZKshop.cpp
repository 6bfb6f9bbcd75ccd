/*
 * Sends one promotional product to the shop's web site. The constructor fills the form from the
 * product it receives and suggests price, validity and payment text; eventFilter() handles focus
 * on the group combos by reading their lists from the site. btEnviarClick() then works in a fixed
 * order: collect the data, check it locally, log in, and send. Work on the site runs inside
 * lojaVirtual::noSite, whose false result ends the action with the window still open.
 */
#include "products/screens/T_frmUploadZKshop.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/screens/LoginSite.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A picture that cannot be read is left out.
void mostrarFoto(QLabel* l, const QByteArray& jpeg)
{
    QPixmap p;
    // Scales to fit the 200 by 200 label while keeping the proportions: 400 by 300 becomes 200 by
    // 150. Smaller pictures are enlarged in the same way.
    if (!jpeg.isEmpty() && p.loadFromData(jpeg))
        l->setPixmap(p.scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

T_frmUploadZKshop::T_frmUploadZKshop(const lojaVirtual::ProdutoSite& produto, QWidget* owner)
    : ui::Form(owner), produto_(produto)
{
    setWindowTitle(QStringLiteral("Exportação de produtos em promoção  para o site zuzuvudiri"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(
        ui::Form::rotuloTitulo(QStringLiteral("Exportação de produtos em promoção  para o site zuzuvudiri"), this));
    raiz->addWidget(new QLabel(QStringLiteral("Leva menos de 1 minuto."), this));
    auto* meio = new QHBoxLayout;
    auto* f = new QFormLayout;
    txtCodDesc = new QLineEdit(this);
    // Code and description are shown as one text for information only; btEnviarClick() takes both
    // from produto_ and does not split this field.
    txtCodDesc->setReadOnly(true);
    txtUnidade = new QLineEdit(this);
    txtUnidade->setReadOnly(true);
    txtPreco = new QLineEdit(this);
    txtPreco->setObjectName(QStringLiteral("txtPreco"));
    ui::campoNumerico(txtPreco, ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(txtPreco);
    txtValidade = new QDateEdit(this);
    txtValidade->setObjectName(QStringLiteral("txtValidade"));
    txtValidade->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtValidade->setCalendarPopup(true);
    cboGrupo = new QComboBox(this);
    cboGrupo->setObjectName(QStringLiteral("cboGrupo"));
    cboSubgrupo = new QComboBox(this);
    cboSubgrupo->setObjectName(QStringLiteral("cboSubgrupo"));
    memoDetalhes = new QPlainTextEdit(this);
    memoDetalhes->setObjectName(QStringLiteral("memoDetalhes"));
    // Tab moves on to the payment field instead of inserting a tab character into the text.
    memoDetalhes->setTabChangesFocus(true);
    txtPagamento = new QLineEdit(this);
    txtPagamento->setObjectName(QStringLiteral("txtPagamento"));
    f->addRow(QStringLiteral("Cod / Descrição :"), txtCodDesc);
    f->addRow(QStringLiteral("Unidade :"), txtUnidade);
    f->addRow(QStringLiteral("Preço :"), txtPreco);
    f->addRow(QStringLiteral("Validade :"), txtValidade);
    f->addRow(QStringLiteral("Grupo :"), cboGrupo);
    f->addRow(QStringLiteral("Sub-grupo :"), cboSubgrupo);
    f->addRow(new QLabel(QStringLiteral("Dados técnicos: (Ex. peso, durabilidade, dimensões...)"), this));
    f->addRow(memoDetalhes);
    f->addRow(QStringLiteral("Detalhe pagamento:"), txtPagamento);
    meio->addLayout(f, 1);
    auto* direita = new QVBoxLayout;
    imgFoto = new QLabel(this);
    imgFoto->setFixedSize(200, 200);
    imgThumb = new QLabel(this);
    imgThumb->hide();
    direita->addWidget(imgFoto);
    login = new LoginSite(this);
    direita->addWidget(login);
    auto* cadastro = new QFrame(this);
    cadastro->setFrameShape(QFrame::StyledPanel);
    auto* lc = new QVBoxLayout(cadastro);
    lc->addWidget(new QLabel(QStringLiteral("Ainda não sou Cadastrado."), cadastro));
    btCadastrar = new QPushButton(QStringLiteral("Quero me cadastrar no site !"), cadastro);
    btCadastrar->setFlat(true);
    // Keeps the registration button out of the Tab order between the fields.
    btCadastrar->setFocusPolicy(Qt::NoFocus);
    lc->addWidget(btCadastrar);
    direita->addWidget(cadastro);
    meio->addLayout(direita);
    raiz->addLayout(meio);
    auto* botoes = new QHBoxLayout;
    btEnviar = new QPushButton(QStringLiteral("&Enviar promoção"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addStretch();
    botoes->addWidget(btEnviar);
    botoes->addWidget(btFechar);
    raiz->addLayout(botoes);
    connect(btEnviar, &QPushButton::clicked, this, &T_frmUploadZKshop::btEnviarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btCadastrar, &QPushButton::clicked, this, &T_frmUploadZKshop::cadastrarClick);

    // The product.
    login->carregar();
    mostrarFoto(imgFoto, produto_.imagem);
    mostrarFoto(imgThumb, produto_.imagemthumb);
    txtCodDesc->setText(produto_.codigo + QStringLiteral(" / ") + produto_.descricao);
    memoDetalhes->setPlainText(produto_.detalhetecnico);
    txtUnidade->setText(produto_.unidade);
    // Only a suggestion, worked out from the sale price and the discount; the operator can change
    // it before sending.
    txtPreco->setText(lojaVirtual::precoPromocional(produto_.precovenda, produto_.desconto).toString());
    // A product without a valid promotion date gets one week from today: opened on 28/03, the
    // field shows 04/04.
    txtValidade->setDate(produto_.validadepromoc.isValid() ? produto_.validadepromoc : relogio::hoje().addDays(7));
    // Repeats the payment text last used for this branch. If the query fails the error is shown,
    // the field stays empty and the window still opens.
    ui::comErroMostrado(
        [&] { txtPagamento->setText(lojaVirtual::ultimoDetalhePagamento(_dm().ConnecDm, glb_filial)); });
}

// Both lists are read when their combo receives focus, not when the window is built, so opening
// the form does not wait for them. The event is passed on to the base class in every case.
bool T_frmUploadZKshop::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(e)) {
        if (o == cboGrupo)
            preencherGrupos();
        else if (o == cboSubgrupo)
            preencherSubgrupos();
    }
    return ui::Form::eventFilter(o, e);
}

// Reads the group names before touching the combo, so when the site cannot be reached the existing
// entries and the choice survive.
void T_frmUploadZKshop::preencherGrupos()
{
    QStringList nomes;
    if (!lojaVirtual::noSite([&] {
            lojaVirtual::abrirSite(_dm14());
            nomes = lojaVirtual::gruposSite(_dm14().connectZK);
        }))
        return;
    // The choice is saved because clear() drops it. If the site no longer has that group,
    // indexOf() gives -1 and the first entry is selected; with no names at all the combo stays
    // empty.
    const QString atual = cboGrupo->currentText();
    cboGrupo->clear();
    cboGrupo->addItems(nomes);
    cboGrupo->setCurrentIndex(std::max(0, static_cast<int>(nomes.indexOf(atual))));
}

// Works like preencherGrupos(), but the names depend on the group currently selected, so they are
// read again each time the combo is entered.
void T_frmUploadZKshop::preencherSubgrupos()
{
    QStringList nomes;
    if (!lojaVirtual::noSite([&] {
            lojaVirtual::abrirSite(_dm14());
            nomes = lojaVirtual::subgruposSite(_dm14().connectZK, cboGrupo->currentText());
        }))
        return;
    const QString atual = cboSubgrupo->currentText();
    cboSubgrupo->clear();
    cboSubgrupo->addItems(nomes);
    cboSubgrupo->setCurrentIndex(std::max(0, static_cast<int>(nomes.indexOf(atual))));
}

void T_frmUploadZKshop::cadastrarClick()
{
    ui::abrirEndereco(QUrl(lojaVirtual::paginaInicial()));
}

// Collects, checks and sends the promotion. The window closes only after a successful send; each
// earlier return leaves the fields filled for another try.
void T_frmUploadZKshop::btEnviarClick()
{
    lojaVirtual::Envio e;
    e.ip = glb_ip;
    e.filial = glb_filial;
    e.operador = glb_operador;
    e.codigo = produto_.codigo;
    e.descricao = produto_.descricao;
    e.unidade = txtUnidade->text();
    // The price comes from the field, as the operator may have changed it, while the undiscounted
    // price comes from the product: with a sale price of 10.00 and 8.50 in the field, both values
    // are sent.
    e.preco = ui::valorDoCampo(txtPreco);
    e.precoSemDesconto = produto_.precovenda;
    e.pagamento = txtPagamento->text();
    e.grupo = cboGrupo->currentText();
    e.subgrupo = cboSubgrupo->currentText();
    e.detalhes = memoDetalhes->toPlainText();
    e.data = glb_data;
    e.validade = txtValidade->date();
    e.imagem = produto_.imagem;
    e.imagemthumb = produto_.imagemthumb;
    // The check only needs to know whether a password was given, so a placeholder goes in its
    // place and the real one stays in the login panel.
    const QString senha = login->temSenha() ? QStringLiteral("*") : QString();
    // A result means that something was refused. It carries the message and the field to correct,
    // which receives the focus; Nenhum leaves the focus where it is.
    if (const auto r = lojaVirtual::conferir(e, login->txtEmail->text(), senha)) {
        T_frmMensagens::Informacao(r->mensagem);
        switch (r->campo) {
        case lojaVirtual::Campo::Grupo:
            cboGrupo->setFocus();
            break;
        case lojaVirtual::Campo::Subgrupo:
            cboSubgrupo->setFocus();
            break;
        case lojaVirtual::Campo::Pagamento:
            txtPagamento->setFocus();
            break;
        case lojaVirtual::Campo::Email:
            login->txtEmail->setFocus();
            break;
        case lojaVirtual::Campo::Senha:
            login->txtSenha->setFocus();
            break;
        case lojaVirtual::Campo::Nenhum:
            break;
        }
        T_frmMensagens::Informacao(QStringLiteral("Promoção não foi enviada !"));
        return;
    }
    // Login comes after the local check, so incomplete data never leads to a login attempt.
    // Without a client number there is nobody to send for, and the method ends without a message
    // of its own.
    const std::optional<qint64> cliente = login->entrar();
    if (!cliente)
        return;
    e.cliente = *cliente;
    // Takes both connections, the site's and the local database's. After a failure the success
    // message and accept() are skipped.
    if (!lojaVirtual::noSite([&] {
            lojaVirtual::abrirSite(_dm14());
            lojaVirtual::enviar(_dm14().connectZK, _dm().ConnecDm, e);
        }))
        return;
    T_frmMensagens::Informacao(QStringLiteral("Enviado com sucesso !"));
    accept();
}
