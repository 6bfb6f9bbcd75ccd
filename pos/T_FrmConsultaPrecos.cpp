/*
 * Price look-up screen: shows the description, unit and price of the product whose code is typed
 * or scanned. Enter in the code field leads through the event filter to Edit4Enter, which asks
 * consultarPreco for the row, fills the labels and empties the field for the next reading. The
 * mouse cursor stays hidden from the first showing until the destructor, and while the form is
 * visible the focus is pulled back to the field when it leaves.
 */
#include "pos/T_FrmConsultaPrecos.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

T_FrmConsultaPrecos* _FrmConsultaPrecos = nullptr;

namespace pos {

// Returns at most one product row; a blank code gives an empty data set without a query.
DataSet consultarPreco(const QString& codigoDigitado, bool forcarBarras)
{
    const QString codigo = codigoDigitado.trimmed();
    if (codigo.isEmpty())
        return {};
    // Ten or more characters count as a bar code: 7891234567895 is sought only in codigobarras,
    // while 1234 is sought in both columns unless the caller forces the bar code.
    const bool barras = forcarBarras || codigo.size() >= 10;
    const QString where = barras ? QStringLiteral(" where codigobarras=:c") : QStringLiteral(" where codigo=:c or codigobarras=:c");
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
    auto* l = new QVBoxLayout(this);
    Label7 = new QLabel(this);
    Label9 = new QLabel(QStringLiteral("Digite o código ou passe o código de barras no leitor !"), this);
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setMaxLength(16);
    Label1 = new QLabel(QStringLiteral("Produto"), this);
    lbl1 = new QLabel(QStringLiteral("UN"), this);
    txtPreco = new QLabel(this);
    lbl2 = new QLabel(QStringLiteral("CX"), this);
    txtPrecoAtacado = new QLabel(this);
    chkbarra = new QCheckBox(QStringLiteral("&Código Barras"), this);
    for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(Label9), static_cast<QWidget*>(Edit4),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(lbl1), static_cast<QWidget*>(txtPreco),
                       static_cast<QWidget*>(lbl2), static_cast<QWidget*>(txtPrecoAtacado), static_cast<QWidget*>(chkbarra)})
        l->addWidget(w);
    // The wholesale pair stays hidden until a product is found with the setting on. The check box
    // is hidden too, though Edit4Enter still reads its state.
    lbl2->hide();
    txtPrecoAtacado->hide();
    chkbarra->hide();
    Edit4->installEventFilter(this);
    _FrmConsultaPrecos = this;
}

T_FrmConsultaPrecos::~T_FrmConsultaPrecos()
{
    // The override cursor is application-wide, so without this the pointer would stay invisible in
    // the other windows.
    if (cursorEscondido_)
        QApplication::restoreOverrideCursor();
    if (_FrmConsultaPrecos == this)
        _FrmConsultaPrecos = nullptr;
}

void T_FrmConsultaPrecos::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    // Qt stacks override cursors and a form can be shown more than once; the flag keeps one push
    // for the destructor's one restore.
    if (!cursorEscondido_) {
        QApplication::setOverrideCursor(Qt::BlankCursor);
        cursorEscondido_ = true;
    }
    Label7->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(glb_data, QStringLiteral("dddd, dd/MM/yyyy")));
    Edit4->setFocus();
}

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
        // The wholesale price needs a configuration row whose column holds "S"; an empty set or a
        // missing column leaves the pair as it is.
        const DataSet& cf = _dm().ClientDataSetCf;
        if (!cf.isEmpty() && cf.hasField(QStringLiteral("mostrarprecoatacado")) &&
            cf.field(QStringLiteral("mostrarprecoatacado")).asString() == QLatin1String("S")) {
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
    // The focus change is still under way during FocusOut, so the call is queued to run after it;
    // the visibility test keeps a closed form from asking for the focus.
    if (watched == Edit4 && event->type() == QEvent::FocusOut && isVisible())
        QMetaObject::invokeMethod(Edit4, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    return ui::Form::eventFilter(watched, event);
}
