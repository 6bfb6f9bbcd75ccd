/*
 * Shows a record whose update failed and returns the operator's decision. The dialog works on the
 * caller's RegistroFalho by reference; montar rebuilds the whole grid from it whenever the action,
 * a filter or a programmed correction changes. Typed corrections are collected in digitados_ and
 * reach the record only in confirmar, when OK is pressed under Correct. TratarConflitoDados wraps
 * this in one modal call.
 */
#include "core/screens/T_FrmReconcile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Doubles as a marker: montar compares display texts with it to tell whether a value is set.
const QString Unchanged = QStringLiteral("<Unchanged>");

QString nomeTipo(TipoAtualizacao t)
{
    switch (t) {
    case TipoAtualizacao::Modified:
        return QStringLiteral("Modified");
    case TipoAtualizacao::Inserted:
        return QStringLiteral("Inserted");
    case TipoAtualizacao::Deleted:
        return QStringLiteral("Deleted");
    }
    return {};
}
} // namespace

// The order of the tests matters. An invalid QVariant also reports isNull, so it must be tested
// first, or an unset value would look like a database NULL, which shows as empty text. Byte fields
// come before the null test, so a null one still shows "(Binary)".
QString textoValorReconcile(const QVariant& valor, FieldType tipo)
{
    if (!valor.isValid())
        return Unchanged;
    if (tipo == FieldType::Bytes)
        return QStringLiteral("(Binary)");
    if (valor.isNull())
        return QString();
    return valor.toString();
}

QString T_FrmReconcile::nomeAcao(AcaoReconcile a)
{
    switch (a) {
    case AcaoReconcile::Skip:
        return QStringLiteral("Skip");
    case AcaoReconcile::Abort:
        return QStringLiteral("Abort");
    case AcaoReconcile::Merge:
        return QStringLiteral("Merge");
    case AcaoReconcile::Correct:
        return QStringLiteral("Correct");
    case AcaoReconcile::Cancel:
        return QStringLiteral("Cancel");
    case AcaoReconcile::Refresh:
        return QStringLiteral("Refresh");
    }
    return {};
}

T_FrmReconcile::T_FrmReconcile(RegistroFalho& registro, QWidget* parent) : ui::Form(parent), registro_(registro)
{
    setObjectName(QStringLiteral("T_FrmReconcile"));
    setWindowTitle(QStringLiteral("Update Error - ") + registro.nomeDataSet);
    resize(560, 400);

    // A server value that is valid but NULL counts as a conflict too. The flag decides whether
    // Refresh and Merge are offered, whether the conflict column exists and how the first filter
    // starts.
    for (const auto& c : registro_.campos) {
        if (!c.calculado && c.servidor.isValid())
            temConflito_ = true;
    }

    auto* root = new QVBoxLayout(this);
    UpdateType = new QLabel(nomeTipo(registro.tipo), this);
    UpdateType->setObjectName(QStringLiteral("UpdateType"));
    root->addWidget(UpdateType);
    ErrorMsg = new QPlainTextEdit(this);
    ErrorMsg->setObjectName(QStringLiteral("ErrorMsg"));
    ErrorMsg->setReadOnly(true);
    ErrorMsg->setPlainText(registro.contexto.isEmpty() ? registro.erro
                                                       : registro.erro + QLatin1Char('\n') + registro.contexto);
    ErrorMsg->setMaximumHeight(60);
    root->addWidget(ErrorMsg);

    UpdateData = new QTableWidget(this);
    UpdateData->setObjectName(QStringLiteral("UpdateData"));
    UpdateData->verticalHeader()->hide();
    UpdateData->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 7);
    UpdateData->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    root->addWidget(UpdateData, 1);

    auto* box = new QGroupBox(QStringLiteral("Ação a executar"), this);
    auto* boxLayout = new QHBoxLayout(box);
    ActionGroup = new QButtonGroup(this);
    // Abort is not offered as a button; it is the result of closing the dialog without OK.
    acoes_ = {AcaoReconcile::Skip, AcaoReconcile::Cancel, AcaoReconcile::Correct};
    if (temConflito_) {
        acoes_.push_back(AcaoReconcile::Refresh);
        acoes_.push_back(AcaoReconcile::Merge);
    }
    for (AcaoReconcile a : acoes_) {
        auto* r = new QRadioButton(nomeAcao(a), box);
        // The enum value is the button id, which lets acao() cast checkedId() straight back.
        ActionGroup->addButton(r, int(a));
        boxLayout->addWidget(r);
    }
    // One button is checked from the start, so acao() has a valid id when montar first runs.
    ActionGroup->button(int(AcaoReconcile::Skip))->setChecked(true);
    root->addWidget(box);

    ConflictsOnly = new QCheckBox(QStringLiteral("Mostra apenas campos conflitantes"), this);
    // Without a conflict this filter would hide every row, so it is both off and disabled.
    ConflictsOnly->setEnabled(temConflito_);
    ConflictsOnly->setChecked(temConflito_);
    ChangedOnly = new QCheckBox(QStringLiteral("Mostre apenas campos modificados"), this);
    // A deleted record has no new values, so this filter would leave its grid empty.
    ChangedOnly->setEnabled(registro.tipo != TipoAtualizacao::Deleted);
    root->addWidget(ConflictsOnly);
    root->addWidget(ChangedOnly);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancela);
    root->addLayout(buttons);

    // idClicked comes from user clicks only, which is why setAcao calls montar itself.
    connect(ActionGroup, &QButtonGroup::idClicked, this, [this] { montar(); });
    connect(ConflictsOnly, &QCheckBox::toggled, this, [this] { montar(); });
    connect(ChangedOnly, &QCheckBox::toggled, this, [this] { montar(); });
    // Shifted by one because Skip is 0, the same number as a rejected dialog.
    connect(btnOK, &QPushButton::clicked, this, [this] { done(int(confirmar()) + 1); });
    connect(btnCancela, &QPushButton::clicked, this, [this] { reject(); });
    // Filling the grid also emits itemChanged, so montando_ keeps program text from being stored
    // as typed. The row test covers the "<No Records>" line, which has no field behind it.
    connect(UpdateData, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (montando_ || item->column() != colunaNovo() || item->row() >= int(visiveis_.size()))
            return;
        // Grid rows skip hidden fields, so visiveis_ translates them: with {0, 3}, row 1 is
        // campos[3]. Storing by field name keeps the text across rebuilds.
        digitados_[registro_.campos[visiveis_[item->row()]].nome] = item->text();
    });
    // Must come last, as it reads the action buttons and both filters.
    montar();
}

// The column order must match the rows built in montar. A modified record with a conflict gives
// Field Name, Modified Value, Conflicting Value, Original Value; an inserted one without conflict
// gives only the first two, the second titled Inserted Value.
QStringList T_FrmReconcile::titulos() const
{
    QStringList t{QStringLiteral("Field Name")};
    if (registro_.tipo == TipoAtualizacao::Deleted) {
        t << QStringLiteral("Original Value");
    } else {
        t << nomeTipo(registro_.tipo) + QStringLiteral(" Value");
    }
    if (temConflito_)
        t << QStringLiteral("Conflicting Value");
    if (registro_.tipo == TipoAtualizacao::Modified)
        t << QStringLiteral("Original Value");
    return t;
}

// Column 1 holds the new value, except for a deleted record, where it holds the original; -1 then
// matches no column, so nothing is editable or stored.
int T_FrmReconcile::colunaNovo() const
{
    return registro_.tipo == TipoAtualizacao::Deleted ? -1 : 1;
}

AcaoReconcile T_FrmReconcile::acao() const
{
    return AcaoReconcile(ActionGroup->checkedId());
}

void T_FrmReconcile::setAcao(AcaoReconcile a)
{
    if (auto* b = ActionGroup->button(int(a))) {
        b->setChecked(true);
        montar();
    }
}

// The value is kept under whatever action is chosen, but it is shown and applied only under
// Correct.
void T_FrmReconcile::corrigir(const QString& campo, const QString& valor)
{
    digitados_[campo] = valor;
    montar();
}

// Rebuilds the grid as a preview of the chosen action. Take new "10", server "12" and original "8"
// in a modified record: Skip shows 10 and 8, Merge 10 and 12, Cancel <Unchanged> and 8, Refresh
// <Unchanged> and 12. Correct shows 10 until another text is typed.
void T_FrmReconcile::montar()
{
    montando_ = true;
    const AcaoReconcile a = acao();
    const QStringList cab = titulos();
    const bool deletado = registro_.tipo == TipoAtualizacao::Deleted;
    visiveis_.clear();
    std::vector<QStringList> rows;
    for (int i = 0; i < int(registro_.campos.size()); ++i) {
        const CampoConflito& c = registro_.campos[i];
        if (c.calculado)
            continue;
        const QString novo = deletado ? Unchanged : textoValorReconcile(c.novo, c.tipo);
        const QString antigo =
            registro_.tipo == TipoAtualizacao::Inserted ? Unchanged : textoValorReconcile(c.antigo, c.tipo);
        const QString servidor = textoValorReconcile(c.servidor, c.tipo);
        // Both filters test the record's own values, not the previewed ones, so changing the
        // action does not change which rows are listed.
        if (ConflictsOnly->isChecked() && servidor == Unchanged)
            continue;
        if (ChangedOnly->isChecked() && novo == Unchanged)
            continue;
        QString novoMostrado = novo;
        if (a == AcaoReconcile::Correct && digitados_.contains(c.nome))
            novoMostrado = digitados_.value(c.nome);
        else if (a == AcaoReconcile::Cancel || a == AcaoReconcile::Refresh)
            novoMostrado = Unchanged;
        QString antigoMostrado = antigo;
        if ((a == AcaoReconcile::Merge || a == AcaoReconcile::Refresh) && servidor != Unchanged)
            antigoMostrado = servidor;
        QStringList row{c.nome};
        row << (deletado ? antigoMostrado : novoMostrado);
        if (temConflito_)
            row << servidor;
        if (registro_.tipo == TipoAtualizacao::Modified)
            row << antigoMostrado;
        rows.push_back(row);
        // Pushed together with its row, so that index r in both lists means the same field.
        visiveis_.push_back(i);
    }
    // clear() also removes the header labels, so they are set again afterwards.
    UpdateData->clear();
    UpdateData->setColumnCount(int(cab.size()));
    UpdateData->setHorizontalHeaderLabels(cab);
    if (rows.empty()) {
        UpdateData->setRowCount(1);
        auto* item = new QTableWidgetItem(QStringLiteral("<No Records>"));
        // Enabled only, so the placeholder can be neither selected nor edited.
        item->setFlags(Qt::ItemIsEnabled);
        UpdateData->setItem(0, 0, item);
    } else {
        UpdateData->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            for (int col = 0; col < int(rows[r].size()); ++col) {
                auto* item = new QTableWidgetItem(rows[r][col]);
                Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (a == AcaoReconcile::Correct && col == colunaNovo())
                    f |= Qt::ItemIsEditable;
                item->setFlags(f);
                UpdateData->setItem(r, col, item);
            }
        }
    }
    montando_ = false;
}

std::vector<QStringList> T_FrmReconcile::linhas() const
{
    std::vector<QStringList> out;
    for (int r = 0; r < UpdateData->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < UpdateData->columnCount(); ++c) {
            auto* item = UpdateData->item(r, c);
            row << (item ? item->text() : QString());
        }
        // The placeholder line fills one cell; its empty neighbours are dropped so that it reads
        // as a single text. Ordinary rows keep empty cells, since these stand for NULL.
        while (!row.isEmpty() && row.last().isEmpty() && row.size() > 1 && row.first() == QLatin1String("<No Records>"))
            row.removeLast();
        out.push_back(row);
    }
    return out;
}

// Typed values replace novo as text, whatever the field's tipo, so the caller receives strings for
// them. Fields without a typed value, and all fields under another action, are left alone.
AcaoReconcile T_FrmReconcile::confirmar()
{
    const AcaoReconcile a = acao();
    if (a == AcaoReconcile::Correct) {
        for (auto& c : registro_.campos) {
            if (digitados_.contains(c.nome))
                c.novo = digitados_.value(c.nome);
        }
    }
    return a;
}

AcaoReconcile TratarConflitoDados(RegistroFalho& registro)
{
    T_FrmReconcile f(registro);
    const int r = f.showModal();
    // Undoes the shift made by the OK button: Correct is 3, so the dialog ends with 4 and 3 is
    // returned. Zero or less means it was closed without OK.
    if (r <= 0)
        return AcaoReconcile::Abort;
    return AcaoReconcile(r - 1);
}
