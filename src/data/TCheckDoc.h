#pragma once
// Check digits of a CPF (11 digits) or CNPJ (14 characters; since 2026 the
// first 12 may be upper-case letters). Validation happens when Input is
// assigned; the caller then reads Result.
#include <QObject>
#include <QString>

class TCheckDoc : public QObject {
    Q_OBJECT
public:
    enum TMode { moCPF = 0, moCGC = 1 };
    Q_ENUM(TMode)

    explicit TCheckDoc(QObject *parent = nullptr);

    TMode Mode() const { return m_mode; }
    void setMode(TMode mode);
    QString Input() const { return m_input; }
    void setInput(const QString &input);
    bool Result() const { return m_result; }

    static bool CheckCPF(const QString &input);
    static bool CheckCNPJ(const QString &input);

private:
    TMode m_mode = moCPF;
    QString m_input;
    bool m_result = false;
};
