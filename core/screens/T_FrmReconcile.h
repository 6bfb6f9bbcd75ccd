#pragma once
// The dialog shown when a change to a client dataset cannot be applied: it lists the fields of the
// failed record with the operator's new value, the value on the server and the original value, and
// asks what to do (Skip, Cancel, Correct, and Refresh and Merge when the server holds a value).
// Our datasets have no provider, so the caller describes the failed record with RegistroFalho.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <QMap>
#include <QVariant>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QRadioButton;
class QButtonGroup;
class QCheckBox;
class QPushButton;

enum class TipoAtualizacao { Modified, Inserted, Deleted };
enum class AcaoReconcile { Skip, Abort, Merge, Correct, Cancel, Refresh };

// One field of the failed record. An invalid QVariant is a value that is not set.
struct CampoConflito {
    QString nome;
    FieldType tipo = FieldType::String;
    bool calculado = false; // calculated and lookup fields are not shown
    QVariant novo;
    QVariant antigo;
    QVariant servidor;
};

struct RegistroFalho {
    QString nomeDataSet;
    TipoAtualizacao tipo = TipoAtualizacao::Modified;
    QString erro;
    QString contexto;
    std::vector<CampoConflito> campos;
};

// The display text of a value: "<Unchanged>" when not set, "(Binary)" for byte fields, else the text.
QString textoValorReconcile(const QVariant& valor, FieldType tipo);

class T_FrmReconcile : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmReconcile(RegistroFalho& registro, QWidget* parent = nullptr);

    QLabel* UpdateType;
    QPlainTextEdit* ErrorMsg;
    QTableWidget* UpdateData;
    QButtonGroup* ActionGroup;
    QCheckBox* ConflictsOnly;
    QCheckBox* ChangedOnly;
    QPushButton* btnOK;
    QPushButton* btnCancela;

    // Column titles as shown.
    QStringList titulos() const;
    // Rows as shown (one QStringList per row).
    std::vector<QStringList> linhas() const;
    // Actions offered, in order.
    std::vector<AcaoReconcile> acoesOferecidas() const { return acoes_; }
    void setAcao(AcaoReconcile acao);
    AcaoReconcile acao() const;
    bool temConflito() const { return temConflito_; }
    // Types a corrected value for a field (the "Correct" action).
    void corrigir(const QString& campo, const QString& valor);
    // OK: under "Correct" the typed values become the fields' new values; returns the chosen action.
    AcaoReconcile confirmar();

    static QString nomeAcao(AcaoReconcile acao);

private:
    void montar();
    int colunaNovo() const;
    RegistroFalho& registro_;
    std::vector<int> visiveis_; // indexes of the shown fields (data fields only)
    std::vector<AcaoReconcile> acoes_;
    QMap<QString, QString> digitados_;
    bool temConflito_ = false;
    bool montando_ = false;
};

// Shows the dialog for one failed record and returns the action; closing it without "OK" gives Abort.
AcaoReconcile TratarConflitoDados(RegistroFalho& registro);
