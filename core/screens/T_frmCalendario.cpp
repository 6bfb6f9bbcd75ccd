/*
 * Shows one month as a grid of six weeks by seven days, with the chosen day as the current cell.
 * The date lives in ano_, mes_ and dia_, which start at today. The month list, the year field and
 * the spin buttons each propose a new date to mudarPara, which checks it, stores it and has
 * desenhar rebuild the grid. mudarPara leaves the month list and the year field alone, so its
 * callers bring the year text back in line themselves.
 */
#include "core/screens/T_frmCalendario.h"

#include "core/Relogio.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

T_frmCalendario::T_frmCalendario(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmCalendario"));
    setWindowTitle(QStringLiteral("Calendário"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* root = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout();
    topo->addWidget(new QLabel(QStringLiteral("Mês:"), this));
    cbMes = new QComboBox(this);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    cbMes->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Marco"),
                     QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"),
                     QStringLiteral("Agosto"), QStringLiteral("Setembro"), QStringLiteral("Outubro"),
                     QStringLiteral("Novembro"), QStringLiteral("Dezembro")});
    topo->addWidget(cbMes, 1);
    topo->addWidget(new QLabel(QStringLiteral("Ano:"), this));
    edAno = new QLineEdit(this);
    edAno->setObjectName(QStringLiteral("edAno"));
    edAno->setMaxLength(4);
    edAno->setFixedWidth(60);
    edAno->installEventFilter(this);
    topo->addWidget(edAno);
    auto* spin = new QVBoxLayout();
    spin->setSpacing(0);
    spnAcima = new QToolButton(this);
    spnAcima->setArrowType(Qt::UpArrow);
    spnAbaixo = new QToolButton(this);
    spnAbaixo->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {spnAcima, spnAbaixo}) {
        // As a spin button, it takes no focus: the year field is not left by a click on it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(18, 12);
        spin->addWidget(b);
    }
    topo->addLayout(spin);
    root->addLayout(topo);

    Calendario = new QTableWidget(6, 7, this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Calendario->setHorizontalHeaderLabels({QStringLiteral("Dom"), QStringLiteral("Seg"), QStringLiteral("Ter"),
                                           QStringLiteral("Qua"), QStringLiteral("Qui"), QStringLiteral("Sex"),
                                           QStringLiteral("Sab")});
    Calendario->verticalHeader()->hide();
    Calendario->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Calendario->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Calendario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Calendario->setSelectionMode(QAbstractItemView::SingleSelection);
    Calendario->setFocusPolicy(Qt::NoFocus);
    root->addWidget(Calendario, 1);

    auto* baixo = new QHBoxLayout();
    baixo->addStretch();
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // In a QDialog an auto-default button can be pressed by Enter from another field; turning this
    // off keeps Enter in the year field from closing the calendar.
    btnFechar->setAutoDefault(false);
    baixo->addWidget(btnFechar);
    root->addLayout(baixo);

    // activated fires only when the user picks an entry, so the setCurrentIndex below does not run
    // cbMesChange during construction.
    connect(cbMes, &QComboBox::activated, this, &T_frmCalendario::cbMesChange);
    connect(spnAcima, &QToolButton::clicked, this, [this] { spnAnoClick(true); });
    connect(spnAbaixo, &QToolButton::clicked, this, [this] { spnAnoClick(false); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    // Creation: today's year, month and day.
    const QDate hoje = relogio::hoje();
    // The three parts must be set before desenhar, which works out the month and the marked day
    // from them.
    ano_ = static_cast<unsigned short>(hoje.year());
    mes_ = static_cast<unsigned short>(hoje.month());
    dia_ = static_cast<unsigned short>(hoje.day());
    cbMes->setCurrentIndex(mes_ - 1);
    edAno->setText(QString::number(ano_));
    desenhar();
    resize(360, 280);
}

void T_frmCalendario::abrir(QWidget* parent)
{
    T_frmCalendario f(parent);
    f.showModal();
}

QDate T_frmCalendario::data() const
{
    return QDate(ano_, mes_, dia_);
}

QString T_frmCalendario::dia(int semana, int coluna) const
{
    // Cells before day 1 and after the last day hold no item, so item() returns null for them.
    const QTableWidgetItem* i = Calendario->item(semana, coluna);
    return i ? i->text() : QString();
}

bool T_frmCalendario::mudarPara(int ano, int mes, int diaDoMes)
{
    // The check comes before the assignments, so a refused date leaves both the stored date and
    // the grid as they were.
    if (!QDate::isValid(ano, mes, diaDoMes)) {
        T_frmMensagens::Mensagem(QStringLiteral("Data inválida: ") + QString::number(diaDoMes) + QLatin1Char('/') +
                                     QString::number(mes) + QLatin1Char('/') + QString::number(ano),
                                 QLatin1Char('E'), {mbOk});
        return false;
    }
    ano_ = static_cast<unsigned short>(ano);
    mes_ = static_cast<unsigned short>(mes);
    dia_ = static_cast<unsigned short>(diaDoMes);
    desenhar();
    return true;
}

void T_frmCalendario::desenhar()
{
    // clearContents deletes the items but keeps the 6 x 7 size and the weekday headers.
    Calendario->clearContents();
    const QDate primeiro(ano_, mes_, 1);
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday; the remainder turns Sunday into 0 and
    // leaves the others in place.
    const int coluna0 = primeiro.dayOfWeek() % 7; // Sunday first
    for (int d = 1; d <= primeiro.daysInMonth(); ++d) {
        // Cells are counted row by row from 0. In a month starting on Wednesday coluna0 is 3, so
        // day 31 gets 33, which is row 4, column 5. The worst case, a 31-day month starting on
        // Saturday, ends at 36, row 5, so six rows always suffice.
        const int pos = coluna0 + d - 1;
        auto* item = new QTableWidgetItem(QString::number(d));
        item->setTextAlignment(Qt::AlignCenter);
        Calendario->setItem(pos / 7, pos % 7, item);
        if (d == dia_)
            Calendario->setCurrentItem(item);
    }
}

void T_frmCalendario::cbMesChange()
{
    // The list runs from index 0 for January, while QDate counts months from 1.
    const int mes = cbMes->currentIndex() + 1;
    // A day the new month does not have becomes the first.
    if (!QDate::isValid(ano_, mes, dia_))
        dia_ = 1;
    mudarPara(ano_, mes, dia_);
}

// Takes the typed year. Text that is not a whole number, including an empty field, gives a message
// and stays in the field, while the grid keeps its year.
void T_frmCalendario::edAnoExit()
{
    bool ok = false;
    const int ano = edAno->text().trimmed().toInt(&ok);
    if (!ok) {
        T_frmMensagens::Mensagem(QLatin1Char('\'') + edAno->text() + QStringLiteral("' não é um número inteiro válido"),
                                 QLatin1Char('E'), {mbOk});
        return;
    }
    // Zero or a negative year sends the user back to the field without a message and without
    // changing the date.
    if (ano <= 0) {
        edAno->setFocus();
        return;
    }
    // Unlike a month change, a year change does not fall back to day 1: from 29/2/2024, typing
    // 2025 is refused with a message and the field returns to 2024.
    if (!mudarPara(ano, mes_, dia_))
        edAno->setText(QString::number(ano_));
}

void T_frmCalendario::spnAnoClick(bool acima)
{
    // Counts from ano_, not from the text, so a year typed but not yet taken is overwritten by the
    // next successful click.
    const int ano = ano_ + (acima ? 1 : -1);
    if (ano <= 0 || !mudarPara(ano, mes_, dia_))
        return;
    edAno->setText(QString::number(ano_));
}

bool T_frmCalendario::eventFilter(QObject* watched, QEvent* event)
{
    // edAnoExit may open a message or put the focus back, so it is queued to run after Qt has
    // finished the focus change instead of in the middle of it.
    if (watched == edAno && event->type() == QEvent::FocusOut && focoEntreCampos(event))
        QMetaObject::invokeMethod(
            this, [this] { edAnoExit(); }, Qt::QueuedConnection);
    return ui::Form::eventFilter(watched, event);
}
