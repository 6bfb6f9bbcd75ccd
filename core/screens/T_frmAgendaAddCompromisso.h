#pragma once
// "Agenda": the entry window of an appointment, goal, task or birthday. The agenda tab sets the mode
// ("add" or "edt") and, for a change, the entry it shows; "&OK" runs the checks in their order,
// confirms and saves. "Executar" opens the screen the entry names ("Executar Ação").

#include "core/Agenda.h"
#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class T_frmAgendaAddCompromisso : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmAgendaAddCompromisso(QWidget* parent = nullptr);

    // "add": a new entry; "edt": the change of `id`.
    QString modo = QStringLiteral("add");
    qint64 id = 0;

    // Fills the fields from an entry (change mode, or the defaults of a new one).
    void preencher(const agenda::Compromisso& e);
    // The entry as typed.
    agenda::Compromisso compromisso() const;

    void cbTipoChange();
    void cbTipoExit();
    void cbVisivelEnter();
    void btnExecutarClick();
    // Checks, confirms and saves; true when saved (the window then closes).
    bool btnOKClick();

    // The screens of other subsystems an entry may open, installed by the program; an action whose
    // screen is not installed cannot be executed.
    static std::function<void(QWidget*)>& abrirInventario();
    static std::function<void(QWidget*)>& abrirClientes();
    static std::function<void(QWidget*)>& abrirProdutos();
    static std::function<void(QWidget*)>& abrirBackup();

    QLabel* lblTitulo;
    QLabel* lblData;
    QDateEdit* edData;
    QComboBox* cbHora;
    QLineEdit* edResumo;
    QComboBox* cbAcao;
    QPushButton* btnExecutar;
    QPlainTextEdit* mmDetalhes;
    QComboBox* cbVisivel;
    QComboBox* cbStatus;
    QComboBox* cbTipo;
    QPushButton* btnOK;
    QPushButton* btnCancelar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QWidget*)>* telaDaAcao(const QString& acao) const;
    void atualizarExecutar();
};
