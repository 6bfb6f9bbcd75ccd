#pragma once
// The pop-up of one fuelling on the pump monitor: product and channel, amount, litres, time and id,
// and "Selecionar". Borderless, 150 x 267, a child of the monitor's client area; closing releases it.

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;

class T_frmAbastecimento : public QFrame {
    Q_OBJECT
public:
    explicit T_frmAbastecimento(QWidget* parent);

    QLabel* lblCaption;
    QLabel* TotalAbastecido;
    QLabel* Volume;
    QLabel* Hora;
    QLabel* IDAbastecimento;
    QPushButton* btnSelecionar;

    int id() const;
    // Run by "Selecionar" with the fuelling's id; the pop-up closes afterwards.
    std::function<void(int)> aoSelecionar;
};
