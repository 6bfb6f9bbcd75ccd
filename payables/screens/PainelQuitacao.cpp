/*
 * Builds the panel where a payment's interest, till posting, bank account and cheque are entered,
 * and loads its bank account list from the database. The constructor lays out the boxes, links the
 * cancel button and leaves the panel hidden. Focus events on the account box pass through
 * eventFilter, which calls cboContaBanco2Enter to refill the list. The values entered stay in the
 * public widgets, for the panel's owner to read.
 */
#include "payables/screens/PainelQuitacao.h"

#include "core/DataModules.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace payables_telas {

PainelQuitacao::PainelQuitacao(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Juros das parcelas selecionadas"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    g->addWidget(titulo, 0, 0, 1, 6);

    VlrJuros = new QLineEdit(this);
    ui::campoNumerico(VlrJuros, ui::TipoNumero::ComSinal);
    lblcontaj = new QLabel(QStringLiteral("Conta:"), this);
    lblsubcontaj = new QLabel(QStringLiteral("Subconta:"), this);
    cbolancar = new QComboBox(this);
    // Adding items to an empty box selects the first one, so the panel starts on "Sim".
    cbolancar->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    cboContaBanco2 = new QComboBox(this);
    cboContaBanco2->setEditable(true);
    // NoInsert keeps Enter from adding the edit text to the list, which is to hold just the
    // accounts read from the database.
    cboContaBanco2->setInsertPolicy(QComboBox::NoInsert);
    cboContaBanco2->setMinimumWidth(140);
    cboContaBanco2->installEventFilter(this);
    cboContaBanco2->lineEdit()->installEventFilter(this);
    txtChequeNumero = new QLineEdit(this);
    BitBtn1 = new QPushButton(QStringLiteral("Confirma quitação"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Cancelar"), this);

    g->addWidget(new QLabel(QStringLiteral("Valor dos Juros: "), this), 1, 0);
    g->addWidget(VlrJuros, 1, 1);
    // The two labels each span a label and field pair of the row below: columns 2-3 and 4-5.
    g->addWidget(lblcontaj, 1, 2, 1, 2);
    g->addWidget(lblsubcontaj, 1, 4, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Lançar no caixa:"), this), 2, 0);
    g->addWidget(cbolancar, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Conta bancária: "), this), 2, 2);
    g->addWidget(cboContaBanco2, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Cheque:"), this), 2, 4);
    g->addWidget(txtChequeNumero, 2, 5);
    g->addWidget(BitBtn1, 3, 4);
    g->addWidget(BitBtn2, 3, 5);
    setTabOrder(VlrJuros, cbolancar);
    setTabOrder(cbolancar, cboContaBanco2);
    setTabOrder(cboContaBanco2, txtChequeNumero);
    setTabOrder(txtChequeNumero, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void PainelQuitacao::cboContaBanco2Enter()
{
    ui::comErroMostrado([&] {
        const DataSet d =
            _dm2().ConnecDM2.select(QStringLiteral("select distinct conta from contasbanco order by conta"));
        // Cleared after the select has returned: if the query throws, the former list and choice
        // stay.
        cboContaBanco2->clear();
        for (int i = 0; i < d.recordCount(); ++i)
            cboContaBanco2->addItem(d.field(i, QStringLiteral("conta")).asString());
        // The first item added became the current one; -1 and an empty edit text take that back,
        // so no account stands chosen by default.
        cboContaBanco2->setCurrentIndex(-1);
        cboContaBanco2->setEditText(QString());
    });
}

bool PainelQuitacao::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the box, not coming back to it from its own list or another window.
    if (event->type() == QEvent::FocusIn && watched == cboContaBanco2) {
        // Closing the drop-down list gives the focus back with PopupFocusReason; a refill at that
        // point would wipe the account just picked. The same goes for a return from another
        // window.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
            cboContaBanco2Enter();
    }
    // Only a chosen account: typing is refused, Enter passes.
    if (event->type() == QEvent::KeyPress && watched == cboContaBanco2->lineEdit()) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool navega = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Up ||
                            k->key() == Qt::Key_Down || k->key() == Qt::Key_F4;
        if (!enter && !navega && !k->text().isEmpty())
            return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace payables_telas
