/*
 * Answers price checks: Enter in the code field looks the code up through consultarPreco, writes
 * the row found into the large labels and empties the field for the next reading. The event filter
 * on Edit4 drives the page, catching Enter and Esc and taking the focus back when it is lost, so a
 * barcode reader can go on working unattended. The first show hides the mouse pointer for the
 * whole application, and the destructor gives it back.
 */
#include "pos/screens/T_FrmConsultaPrecos.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/screens/LetraPdv.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

T_FrmConsultaPrecos* _FrmConsultaPrecos = nullptr;

namespace pos {

DataSet consultarPreco(const QString& codigoDigitado, bool forcarBarras)
{
    const QString codigo = codigoDigitado.trimmed();
    // A blank code returns an empty set without asking the database.
    if (codigo.isEmpty())
        return {};
    // The length is taken after trimming: "789" is compared with both columns, while the ten
    // characters of "7891234567" are compared with codigobarras alone.
    const bool barras = forcarBarras || codigo.size() >= 10;
    const QString where =
        barras ? QStringLiteral(" where codigobarras=:c") : QStringLiteral(" where codigo=:c or codigobarras=:c");
    // No order is given, so when several rows match, the database decides which one comes back.
    return _dm().ConnecDm.select(SelectProdutos() + tabelaProdutos() + where + QStringLiteral(" limit 1"),
                                 {{QStringLiteral("c"), codigo}});
}

} // namespace pos

T_FrmConsultaPrecos::T_FrmConsultaPrecos(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_FrmConsultaPrecos"));
    setWindowTitle(QStringLiteral("ConsultaPrecos"));
    setWindowState(Qt::WindowMaximized);
    setStyleSheet(QStringLiteral("background: white;"));
    // A page read from a step away: the date in the corner, the prompt and the code field on top, then
    // the product's description and, large, its unit beside its price (the wholesale line below it).
    Label7 = new QLabel(this);
    Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pos::letra(Label7, 14, false);
    Label9 = new QLabel(QStringLiteral("Digite o código ou passe o código de barras no leitor !"), this);
    Label9->setAlignment(Qt::AlignCenter);
    pos::letra(Label9, 20);
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setMaxLength(16);
    Edit4->setAlignment(Qt::AlignCenter);
    pos::letra(Edit4, 24);
    // Measured after the font is set, because the width depends on it: room for 18 digits where 16
    // can be typed.
    Edit4->setFixedWidth(Edit4->fontMetrics().horizontalAdvance(QString(18, QLatin1Char('0'))));
    Label1 = new QLabel(QStringLiteral("Produto"), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    pos::letra(Label1, 32);
    lbl1 = new QLabel(QStringLiteral("UN"), this);
    pos::letra(lbl1, 32);
    txtPreco = new QLabel(this);
    pos::letra(txtPreco, 80);
    lbl2 = new QLabel(QStringLiteral("CX"), this);
    pos::letra(lbl2, 24);
    txtPrecoAtacado = new QLabel(this);
    pos::letra(txtPrecoAtacado, 48);
    chkbarra = new QCheckBox(QStringLiteral("&Código Barras"), this);
    auto linhaPreco = [this](QLabel* unidade, QLabel* preco) {
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        h->addWidget(unidade, 0, Qt::AlignBottom);
        h->addSpacing(24);
        h->addWidget(preco, 0, Qt::AlignBottom);
        h->addStretch(1);
        return h;
    };
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(32, 16, 32, 32);
    l->addWidget(Label7);
    l->addStretch(1);
    l->addWidget(Label9);
    l->addSpacing(12);
    l->addWidget(Edit4, 0, Qt::AlignHCenter);
    l->addStretch(1);
    l->addWidget(Label1);
    l->addSpacing(16);
    l->addLayout(linhaPreco(lbl1, txtPreco));
    l->addLayout(linhaPreco(lbl2, txtPrecoAtacado));
    l->addStretch(2);
    l->addWidget(chkbarra);
    // The wholesale line stays hidden until a lookup finds the branch parameter on.
    lbl2->hide();
    txtPrecoAtacado->hide();
    chkbarra->hide();
    Edit4->installEventFilter(this);
    _FrmConsultaPrecos = this;
}

T_FrmConsultaPrecos::~T_FrmConsultaPrecos()
{
    // Qt stacks override cursors, so the one set in showEvent needs exactly one restore; the flag
    // keeps the two paired.
    if (cursorEscondido_)
        QApplication::restoreOverrideCursor();
    // A page created later may have taken the pointer, which then must stay.
    if (_FrmConsultaPrecos == this)
        _FrmConsultaPrecos = nullptr;
}

void T_FrmConsultaPrecos::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    // A window can be shown more than once; without the flag a second show would stack another
    // blank cursor.
    if (!cursorEscondido_) {
        QApplication::setOverrideCursor(Qt::BlankCursor);
        cursorEscondido_ = true;
    }
    // The locale is fixed, so the weekday is written in Portuguese whatever the system language.
    Label7->setText(
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(glb_data, QStringLiteral("dddd, dd/MM/yyyy")));
    Edit4->setFocus();
}

// An empty code only changes the greeting. A code not found leaves the previous product's labels
// as they were, and the field is emptied whether or not the product exists.
void T_FrmConsultaPrecos::Edit4Enter()
{
    Label9->setText(QStringLiteral("Obrigado por usar nossos serviços. Sejam bem-vindos !"));
    const QString codigo = Edit4->text().trimmed();
    if (codigo.isEmpty())
        return;
    DataSet p = pos::consultarPreco(codigo, chkbarra->isChecked());
    if (p.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Código não encontrado !"), QLatin1Char('C'), {mbOk});
    } else {
        lbl1->setText(p.field(QStringLiteral("unidade")).asString());
        Label1->setText(p.field(QStringLiteral("descricao")).asString());
        txtPreco->setText(p.field(QStringLiteral("precovenda")).asCurrency().format(u"##0.00"));
        if (parametrosAtuais().cf.texto(QStringLiteral("mostrarprecoatacado")) == QLatin1String("S")) {
            lbl2->setText(p.field(QStringLiteral("unidembalagem")).asString());
            txtPrecoAtacado->setText(p.field(QStringLiteral("precoatacado")).asCurrency().format(u"##0.00"));
            lbl2->show();
            txtPrecoAtacado->show();
        }
    }
    Edit4->clear();
    Edit4->setFocus();
}

bool T_FrmConsultaPrecos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit4 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Edit4Enter();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    // The focus is asked for through the event queue, once the change in progress is over; asking
    // inside FocusOut would compete with it. The visibility test lets the focus go when the page
    // closes.
    if (watched == Edit4 && event->type() == QEvent::FocusOut && isVisible())
        QMetaObject::invokeMethod(Edit4, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    return ui::Form::eventFilter(watched, event);
}
