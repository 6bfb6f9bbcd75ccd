/*
 * Posts the bonus of one document to a customer the user chooses. The constructor reads the
 * document into doc_ and shows its situation; the customer then comes from a typed name or from
 * the picker and is kept in cliente_, from which the field's text is rewritten. Posting checks
 * that customer against doc_, asks for the right or a release and for confirmation, and hands doc_
 * over as it was read at opening. If the document has changed since then, the form closes without
 * posting.
 */
#include "customers/screens/T_FrmLancarBonus.h"

#include "core/DataModules.h"
#include "core/access/Access.h"
#include "customers/screens/MenuClientes.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace clientes;

namespace clientes {
// The form is modal and lives on the stack. Its result is not passed on, so the caller cannot tell
// a posting from a cancel.
void abrirLancarBonus(QWidget* dono, int documento)
{
    T_FrmLancarBonus f(documento, dono);
    f.showModal();
}
} // namespace clientes

T_FrmLancarBonus::T_FrmLancarBonus(int documento, QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_FrmLancarBonus"));
    setWindowTitle(QStringLiteral("Lançamento de Bônus "));
    auto* raiz = new QVBoxLayout(this);
    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    raiz->addWidget(lblSituacao);
    auto* lc = new QHBoxLayout;
    lc->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    txtCliente = new QLineEdit(this);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    lc->addWidget(txtCliente, 1);
    btProcurar = new QPushButton(QStringLiteral("..."), this);
    // A click on this button must not take the focus from txtCliente, or leaving the field would
    // run txtClienteExit before the picker opens.
    btProcurar->setFocusPolicy(Qt::NoFocus);
    lc->addWidget(btProcurar);
    raiz->addLayout(lc);
    auto* lb = new QHBoxLayout;
    btLancar = new QPushButton(QStringLiteral("&Lancar"), this);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    lb->addStretch();
    lb->addWidget(btLancar);
    lb->addWidget(btCancelar);
    raiz->addLayout(lb);
    connect(btProcurar, &QPushButton::clicked, this, &T_FrmLancarBonus::btProcurarClick);
    connect(btLancar, &QPushButton::clicked, this, &T_FrmLancarBonus::btLancarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    txtCliente->installEventFilter(this);
    ui::comErroMostrado([&] { doc_ = documentoBonus(_dm3().ConnecDm3, documento); });
    lblSituacao->setText(situacaoBonus(doc_));
}

// Runs the customer lookup when the focus moves from txtCliente to another field of the visible
// form. Moving to btCancelar is excluded, since an empty field would otherwise open the picker for
// a user who wants to leave. The event still goes on to the base class.
bool T_FrmLancarBonus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCliente && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && isVisible() &&
        QApplication::focusWidget() != btCancelar)
        txtClienteExit();
    return ui::Form::eventFilter(watched, event);
}

void T_FrmLancarBonus::aviso(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

void T_FrmLancarBonus::escolher()
{
    const ClienteEscolhido e = escolherCliente(this, {PreCarga::Nome, QString(), 20});
    if (!e.vazio())
        cliente_ = e.cliente;
    // A cancelled picker keeps the earlier customer, so this puts back the name btProcurarClick
    // had cleared, or leaves the field empty if there was none.
    txtCliente->setText(cliente_.isEmpty() ? QString() : cliente_.field(0, QStringLiteral("nome")).asString());
}

// An empty field opens the picker; otherwise the whole name is looked up as a bound parameter.
// When nothing matches, cliente_ is kept and the text returns to its name, so an unknown name does
// not stay in the field.
void T_FrmLancarBonus::txtClienteExit()
{
    if (txtCliente->text().isEmpty()) {
        escolher();
        return;
    }
    DataSet d;
    if (!ui::comErroMostrado([&] {
            d = _dm().ConnecDm.select(QStringLiteral("select * from clientes where nome = :n limit 1"),
                                      {{QStringLiteral("n"), txtCliente->text()}});
        }))
        return;
    if (!d.isEmpty())
        cliente_ = d;
    txtCliente->setText(cliente_.isEmpty() ? QString() : cliente_.field(0, QStringLiteral("nome")).asString());
}

void T_FrmLancarBonus::btProcurarClick()
{
    txtCliente->clear();
    escolher();
}

void T_FrmLancarBonus::btLancarClick()
{
    if (txtCliente->text().isEmpty() || cliente_.isEmpty()) {
        txtCliente->setFocus();
        return;
    }
    const qint64 codigo = cliente_.field(0, QStringLiteral("codigo")).asInteger();
    const QString nome = cliente_.field(0, QStringLiteral("nome")).asString();
    // The card field is text, so the code is compared as text with outer blanks removed: "123 "
    // equals customer 123, while "0123" does not.
    if (doc_.cartaofidelidade.trimmed() == QString::number(codigo)) {
        aviso(QStringLiteral("Bônus não pode ser lançado para o mesmo cliente já bonificado !"), QLatin1Char('I'));
        return;
    }
    // The release is requested just when the operator lacks the right, and it names the customer
    // who would receive the bonus.
    if (!acesso::temDireito(QStringLiteral("fidelizacao")) &&
        !acesso::pedirLiberacao(QStringLiteral("fidelizacao"),
                                QStringLiteral("Lançar bonificação para Cliente apartir do Documento !"),
                                acesso::PedidoRemoto{true, QString::number(codigo), nome}))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma o lançamento ? "), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    ResultadoBonus r = ResultadoBonus::Lancado;
    // After an error the form stays open with the customer still chosen, so the user can try
    // again.
    if (!ui::comErroMostrado([&] { r = lancarBonus(_dm3().ConnecDm3, doc_, codigo); }))
        return;
    if (r == ResultadoBonus::DocumentoMudou) {
        aviso(QStringLiteral("O bônus deste documento foi alterado em outra estação. Nada foi lançado."),
              QLatin1Char('E'));
        // doc_ no longer matches the stored document, so the form closes; opening it again reads
        // the current state.
        reject();
        return;
    }
    aviso(QStringLiteral("Bônus lançado !"), QLatin1Char('I'));
    accept();
}
