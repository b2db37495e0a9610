/*
 * Shared test helpers. PastaTeste gives each test its own program folder and per-user folder,
 * optionally filled with the reference data and help from the source tree. It points Ambiente at
 * them and clears those settings again on destruction. PastaSomenteLeitura makes a folder refuse
 * new files by whichever means works on the platform, and undoes it. The rest supplies sample
 * registration contents, Windows-1252 line conversion, keyboard and combo-box drivers, fuzz-corpus
 * replay, and a Vigia that ends a blocked test process. The Modal functions answer modal windows
 * from a 10 ms timer, one queued step at a time.
 */
#include "TestUtil.h"

#include "app/Ambiente.h"
#include "data/Cp1252.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#include <aclapi.h>
#endif
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#ifndef TABREL_SOURCE_DIR
// Without a source location from the build, the Dados, Ajuda and fuzz paths resolve against the
// working directory.
#define TABREL_SOURCE_DIR "."
#endif

namespace {
// Copies every file below de into para, keeping the relative layout; folders holding no files are
// not recreated, and QFile::copy does not replace a file already present.
void copiarPasta(const QString &de, const QString &para)
{
    QDir().mkpath(para);
    QDirIterator it(de, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = QDir(de).relativeFilePath(f);
        // QFile::copy creates no folders, so each file's parent is made first.
        QDir().mkpath(QFileInfo(QDir(para).filePath(rel)).path());
        QFile::copy(f, QDir(para).filePath(rel));
    }
}
}

// The order matters: the data is copied and every folder is set before decidirPastaCadastro runs,
// so the decision is taken on this test's folders. With copiarDados false the program folder holds
// only "destino", which tst_ambiente's before/after listing relies on.
PastaTeste::PastaTeste(bool copiarDados)
{
    if (copiarDados) {
        copiarPasta(QStringLiteral(TABREL_SOURCE_DIR "/Dados"), m_dir.filePath(QStringLiteral("Dados")));
        copiarPasta(QStringLiteral(TABREL_SOURCE_DIR "/Ajuda"), m_dir.filePath(QStringLiteral("Ajuda")));
    }
    // The copy destination's folder must exist before a test saves to destino().
    QDir().mkpath(m_dir.filePath(QStringLiteral("destino")));
    Ambiente::definirPastaPrograma(m_dir.path());
    Ambiente::definirPastaUsuario(m_usuario.path());
    Ambiente::definirDestinoCopia(destino());
    Ambiente::definirEsperaInicial(false);
    // Called last, so a writable program folder makes pastaCadastro() equal caminho(), as
    // decididaNaPartida checks first thing.
    Ambiente::decidirPastaCadastro();
}

// Gives the owner full access to the top folder and to every entry below it, so that a test that
// left something read-only cannot stop the folder's removal; the top folder is opened up before
// the walk starts reading it.
PastaTeste::~PastaTeste()
{
    // Read-only leftovers of a test must not stop the clean-up.
    QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    while (it.hasNext()) {
        const QString f = it.next();
        // Changing a link's permissions changes its target's (/dev/zero).
        if (!QFileInfo(f).isSymLink())
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Clearing these settings keeps the next test from using a folder that is about to be removed.
    Ambiente::definirPastaPrograma(QString());
    Ambiente::definirPastaUsuario(QString());
    Ambiente::definirDestinoCopia(QString());
}

QString PastaTeste::caminho() const { return m_dir.path(); }
QString PastaTeste::pastaUsuario() const { return m_usuario.path(); }
QString PastaTeste::arquivoIni() const { return m_dir.filePath(QStringLiteral("Vilgo.ini")); }
QString PastaTeste::destino() const { return m_dir.filePath(QStringLiteral("destino/Vilgo.ini")); }

// A missing file and an empty one both give an empty array; iniExiste() tells them apart.
QByteArray PastaTeste::bytesIni() const
{
    QFile f(arquivoIni());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool PastaTeste::iniExiste() const { return QFile::exists(arquivoIni()); }

// Replaces the whole file; a failed open writes nothing and reports nothing.
void PastaTeste::escreverIni(const QByteArray &bytes) const
{
    QFile f(arquivoIni());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// Each line is encoded in Windows-1252 and ends in CRLF, as linhasCp1252 does.
void PastaTeste::escreverIniLinhas(const QStringList &linhas) const { escreverIni(linhasCp1252(linhas)); }

#ifdef Q_OS_WIN
namespace {
// What the access rule denies: new files and folders, and removing or
// renaming entries, as a folder without its write bit on Linux.
constexpr DWORD kNegado = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD;

// Adds (negar) or removes the rule denying kNegado to everyone on the
// folder. A denying rule binds administrators too; the read-only attribute
// of a folder binds nobody.
bool regraNegar(const QString &pasta, bool negar)
{
    // The Win32 security calls take native backslash paths.
    std::wstring caminho = QDir::toNativeSeparators(pasta).toStdWString();
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descritor = nullptr;
    // descritor owns the memory that dacl points into; it is freed at the end of the function,
    // after dacl has been written back.
    if (GetNamedSecurityInfoW(caminho.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &dacl, nullptr, &descritor) != ERROR_SUCCESS)
        return false;
    SID_IDENTIFIER_AUTHORITY mundo = SECURITY_WORLD_SID_AUTHORITY;
    PSID todos = nullptr;
    bool ok = false;
    // Builds the well-known Everyone SID from the world authority with its single sub-authority.
    if (AllocateAndInitializeSid(&mundo, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &todos)) {
        PACL nova = nullptr;
        if (negar) {
            EXPLICIT_ACCESSW regra{};
            regra.grfAccessPermissions = kNegado;
            regra.grfAccessMode = DENY_ACCESS;
            regra.grfInheritance = NO_INHERITANCE;
            regra.Trustee.TrusteeForm = TRUSTEE_IS_SID;
            regra.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
            regra.Trustee.ptstrName = static_cast<LPWSTR>(todos);
            // SetEntriesInAclW merges the deny entry into a new list, nova, which is freed after
            // it is applied.
            ok = SetEntriesInAclW(1, &regra, dacl, &nova) == ERROR_SUCCESS;
        } else if (dacl) {
            // The folder's own rules stay as they were: only ours goes.
            for (DWORD i = 0; i < dacl->AceCount; ++i) {
                void *ace = nullptr;
                if (!GetAce(dacl, i, &ace))
                    continue;
                // Only a deny entry for Everyone with exactly kNegado as its mask is removed, so
                // any other deny rule on the folder survives. DeleteAce edits dacl in place,
                // inside descritor.
                auto *negada = static_cast<ACCESS_DENIED_ACE *>(ace);
                if (negada->Header.AceType == ACCESS_DENIED_ACE_TYPE && negada->Mask == kNegado
                    && EqualSid(reinterpret_cast<PSID>(&negada->SidStart), todos)) {
                    ok = DeleteAce(dacl, i) != 0;
                    break;
                }
            }
        }
        // The list is written back only when the rule was added or found; removing a rule that is
        // not there returns false.
        if (ok)
            ok = SetNamedSecurityInfoW(caminho.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                       negar ? nova : dacl, nullptr) == ERROR_SUCCESS;
        if (nova)
            LocalFree(nova);
        FreeSid(todos);
    }
    LocalFree(descritor);
    return ok;
}
}
#endif

// Tries the cheapest means first: with the owner's write bit off, if the probe can no longer
// create a file, that is enough. When the probe still succeeds despite the bits, the bits are
// restored and the platform means below are tried. If none of them stops the probe, neither flag
// is set.
PastaSomenteLeitura::PastaSomenteLeitura(const QString &pasta) : m_pasta(pasta)
{
    QFile::setPermissions(m_pasta, QFile::ReadOwner | QFile::ExeOwner);
    if (!aceitaArquivo(m_pasta)) {
        m_permissoes = true;
        return;
    }
    QFile::setPermissions(m_pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#ifdef Q_OS_LINUX
    const QByteArray p = QFile::encodeName(m_pasta);
    // Binding the folder onto itself makes it a mount point that can be remounted read-only on its
    // own, leaving the rest of the file system writable. Mounting needs privileges; if that fails,
    // nothing has changed.
    if (::mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) == 0) {
        if (::mount(nullptr, p.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0
            && !aceitaArquivo(m_pasta)) {
            m_montada = true;
            return;
        }
        ::umount2(p.constData(), MNT_DETACH);
    }
#endif
#ifdef Q_OS_WIN
    // The permission bits only set the read-only attribute, which a folder
    // ignores. m_montada: the access rule is in place. Wine keeps such
    // rules but does not enforce them, so there the folder stays writable.
    if (regraNegar(m_pasta, true)) {
        if (!aceitaArquivo(m_pasta)) {
            m_montada = true;
            return;
        }
        regraNegar(m_pasta, false);
    }
#endif
}

PastaSomenteLeitura::~PastaSomenteLeitura() { liberar(); }

// Clears both flags after undoing them, so calling it more than once is harmless: tst_ambiente
// calls it and the destructor calls it again.
void PastaSomenteLeitura::liberar()
{
    if (m_permissoes)
        QFile::setPermissions(m_pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_permissoes = false;
#ifdef Q_OS_LINUX
    if (m_montada)
        ::umount2(QFile::encodeName(m_pasta).constData(), MNT_DETACH);
#endif
#ifdef Q_OS_WIN
    if (m_montada)
        regraNegar(m_pasta, false);
#endif
    m_montada = false;
}

// Creates and removes a probe file named ".sonda"; tst_ambiente checks that no such file is left
// behind.
bool PastaSomenteLeitura::aceitaArquivo(const QString &pasta)
{
    QFile sonda(pasta + QStringLiteral("/.sonda"));
    const bool ok = sonda.open(QIODevice::WriteOnly);
    if (ok)
        sonda.remove();
    return ok;
}

bool sobWine()
{
#ifdef Q_OS_WIN
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports wine_get_version and Windows' does not.
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

// Sample person registration: QtdeDocs=6 matches DOCS0 to DOCS5, and QtdeAtiv=1 matches
// ATIVIDADE0. The trailing blank in Cep is part of the sample.
const QStringList cadastroPessoaCompleto = {
    QStringLiteral("[FORNECEDOR]"), QStringLiteral("Codigo=111.444.777-35"), QStringLiteral("RazaoNm=Maria Exemplo"),
    QStringLiteral("InscMun="), QStringLiteral("NatJur=07"),
    QStringLiteral("[ENDERECO]"), QStringLiteral("RuaAvPc=Rua das Acácias, 100"), QStringLiteral("Bairro=Centro"),
    QStringLiteral("Uf=MG"), QStringLiteral("CodMun=310010"), QStringLiteral("NmMun=Abadia dos Dourados"),
    QStringLiteral("Cep=30100-000 "), QStringLiteral("CxPostal="),
    QStringLiteral("[SISTEMA]"), QStringLiteral("QtdeDocs=6"), QStringLiteral("CodTpCad=0"), QStringLiteral("Categoria=0"),
    QStringLiteral("QtdeAtiv=1"),
    QStringLiteral("[DOCS0]"), QStringLiteral("CodDoc=04"), QStringLiteral("[DOCS1]"), QStringLiteral("CodDoc=06"),
    QStringLiteral("[DOCS2]"), QStringLiteral("CodDoc=12"), QStringLiteral("[DOCS3]"), QStringLiteral("CodDoc=14"),
    QStringLiteral("[DOCS4]"), QStringLiteral("CodDoc=24"), QStringLiteral("DtEmissao=05/04/2001"),
    QStringLiteral("[DOCS5]"), QStringLiteral("CodDoc=29"),
    QStringLiteral("[ATIVIDADE0]"), QStringLiteral("Codigo=001"),
};

namespace {
// The sections from the address to the supervising body, the same for the
// company and the person.
QStringList enderecoDoExemplo(const QString &email)
{
    // The email comes from the caller. CodMun=123456 is the code that municipioDoExemplo lists as
    // "Cidade Exemplo".
    return {
        "[ENDERECO]", "RuaAvPc=Rua das Acácias, 100", "Bairro=Centro", "Uf=MG", "CodMun=123456",
        "NmMun=Cidade Exemplo", "Cep=30100-000 ", "CxPostal=",
        "[TEL]", "Ddd=31", "Num=32221234",
        "[FAX]", "Ddd=31", "Num=32221235",
        "[OUTROSCONTATOS]", QStringLiteral("Email=") + email,
        "[ENTFISC]", "NmFisc=Conselho Regional Exemplo", "NumFisc=12345",
    };
}
}

// The counts match the sections: QtdeDocs=14 for DOCS0 to DOCS13, QtdeAtiv=2, and QtdeEntClass=3
// with two blank ENTCLASSE sections.
QStringList exemploEmpresa(const QString &email)
{
    return QStringList{
        "[FORNECEDOR]", "Codigo=48.392.017/0001-68", "RazaoNm=Construtora Exemplo Ltda",
        "NmFant=Exemplo Obras", "InscMun=123456", "InscEst=270123456", "CapSoc=150000",
        "DtUltInteg=15/03/1999", "RespLegal=João Exemplo", "NatJur=16",
    } + enderecoDoExemplo(email) + QStringList{
        "[DADOSRESP]", "Nome=João Exemplo", "Cargo=Diretor", "LocDT=Cidade Exemplo, 10/05/2001",
        "[SISTEMA]", "CodTpCad=2", "Categoria=1", "QtdeDocs=14", "QtdeAtiv=2", "QtdeEntClass=3",
        "[DOCS0]", "CodDoc=03", "[DOCS1]", "CodDoc=05", "[DOCS2]", "CodDoc=07",
        "[DOCS3]", "CodDoc=09", "DtEmissao=02/04/2001",
        "[DOCS4]", "CodDoc=10", "DtEmissao=03/04/2001",
        "[DOCS5]", "CodDoc=11", "[DOCS6]", "CodDoc=13", "[DOCS7]", "CodDoc=14",
        "[DOCS8]", "CodDoc=20", "[DOCS9]", "CodDoc=21",
        "[DOCS10]", "CodDoc=22", "DtEmissao=04/04/2001",
        "[DOCS11]", "CodDoc=24", "DtEmissao=05/04/2001",
        "[DOCS12]", "CodDoc=25", "DtEmissao=06/04/2001",
        "[DOCS13]", "CodDoc=29",
        "[ATIVIDADE0]", "Codigo=003", "[ATIVIDADE1]", "Codigo=017",
        "[ENTCLASSE0]", "NmClasse=Sindicato Exemplo", "NumClasse=987",
        "[ENTCLASSE1]", "NmClasse=", "NumClasse=",
        "[ENTCLASSE2]", "NmClasse=", "NumClasse=",
        "[REPRE1]", "Nm=Ana Exemplo", "Ender=Rua das Acácias, 100", "Tel=(31) 3222-1234", "Fax=", "Email=",
    };
}

// Unlike the company sample, [SISTEMA] comes after the DOCS sections, so readers must not depend
// on section order.
QStringList exemploPessoa(const QString &email)
{
    return QStringList{
        "[FORNECEDOR]", "Codigo=418.736.205-35", "RazaoNm=João Exemplo", "InscMun=123456", "NatJur=07",
    } + enderecoDoExemplo(email) + QStringList{
        "[DADOSRESP]", "Nome=João Exemplo", "Cargo=Engenheiro", "LocDT=Cidade Exemplo, 10/05/2001",
        "[DOCS0]", "CodDoc=04", "[DOCS1]", "CodDoc=06", "[DOCS2]", "CodDoc=12", "[DOCS3]", "CodDoc=14",
        "[DOCS4]", "CodDoc=24", "DtEmissao=05/04/2001",
        "[DOCS5]", "CodDoc=29",
        "[SISTEMA]", "QtdeDocs=6", "CodTpCad=2", "Categoria=0", "QtdeAtiv=2", "QtdeEntClass=3",
        "[ATIVIDADE0]", "Codigo=003", "[ATIVIDADE1]", "Codigo=017",
        "[ENTCLASSE0]", "NmClasse=Sindicato Exemplo", "NumClasse=987",
        "[ENTCLASSE1]", "NmClasse=", "NumClasse=",
        "[ENTCLASSE2]", "NmClasse=", "NumClasse=",
    };
}

// Replaces the program folder's MG.txt so that code 123456 names "Cidade Exemplo". QFile creates
// no folders, so Dados/ must already exist, as PastaTeste(true) makes it.
void municipioDoExemplo()
{
    QFile f(Ambiente::arquivoReferencia(QStringLiteral("MG.txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write("123455 - Cidade Anterior\r\n123456 - Cidade Exemplo\r\n");
}

// Several passes let events posted by earlier events run too; anything queued more deeply than
// that still waits.
void assentar()
{
    for (int i = 0; i < 6; ++i)
        QCoreApplication::processEvents();
}

// Sends each character as a press and a release with Key_unknown, so widgets receive only the
// text. With no target the focus widget is looked up again for every character, so the typing
// follows focus when it moves mid-text.
void digitar(const QString &texto, QWidget *alvo)
{
    for (QChar c : texto) {
        QWidget *w = alvo ? alvo : QApplication::focusWidget();
        QVERIFY(w);
        QKeyEvent p(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &p);
        QKeyEvent s(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &s);
    }
}

// Picks the first item whose text starts with inicio. It lands there with an arrow key from the
// neighbouring item, so the change goes through the combo's own keyboard handling. For example,
// target 3 is reached by setting 2 and pressing Down, and target 0 by setting 1 and pressing Up.
void escolher(QComboBox *combo, const QString &inicio)
{
    int alvo = -1;
    for (int i = 0; i < combo->count() && alvo < 0; ++i)
        if (combo->itemText(i).startsWith(inicio))
            alvo = i;
    QVERIFY2(alvo >= 0, qPrintable(inicio));
    if (alvo > 0) {
        combo->setCurrentIndex(alvo - 1);
        QTest::keyClick(combo, Qt::Key_Down);
    } else {
        combo->setCurrentIndex(1);
        QTest::keyClick(combo, Qt::Key_Up);
    }
    QCOMPARE(combo->currentIndex(), alvo);
    assentar();
}

QByteArray linhasCp1252(const QStringList &linhas)
{
    QByteArray out;
    for (const QString &l : linhas) {
        out += Cp1252::codificar(l);
        out += "\r\n";
    }
    return out;
}

// Drops one final CRLF, so "a\r\nb\r\n" gives {"a", "b"}; empty input gives an empty list rather
// than {""}.
QStringList linhasDeBytes(const QByteArray &bytes)
{
    QString s = Cp1252::decodificar(bytes);
    if (s.endsWith(QLatin1String("\r\n")))
        s.chop(2);
    if (s.isEmpty())
        return {};
    return s.split(QStringLiteral("\r\n"));
}

#if defined(__SANITIZE_ADDRESS__)
// Address sanitizer builds, under GCC or Clang, skip Vigia's address-space cap, since the
// sanitizer reserves a large address space of its own.
#define TABREL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TABREL_ASAN 1
#endif
#endif

// UTF-8 with a byte-order mark, for tests of files that are not Windows-1252.
QByteArray linhasUtf8ComMarca(const QStringList &linhas)
{
    QByteArray out("\xEF\xBB\xBF");
    for (const QString &l : linhas)
        out += l.toUtf8() + "\r\n";
    return out;
}

// One row per corpus file of each target, named "target/file". A target with no corpus files fails
// the test.
void linhasCorpusFuzz(const AlvosFuzz &alvos)
{
    QTest::addColumn<int>("alvo");
    QTest::addColumn<QString>("arquivo");
    for (int a = 0; a < alvos.size(); ++a) {
        const QString nome = QLatin1String(alvos[a].first);
        QDirIterator it(QStringLiteral(TABREL_SOURCE_DIR "/fuzz/corpus/") + nome, QDir::Files);
        int total = 0;
        while (it.hasNext()) {
            const QString f = it.next();
            QTest::newRow(qPrintable(nome + u'/' + it.fileName())) << a << f;
            ++total;
        }
        QVERIFY2(total > 0, qPrintable(QStringLiteral("no corpus for ") + nome));
    }
}

void reproduzirCorpusFuzz(const AlvosFuzz &alvos)
{
    QFETCH(int, alvo);
    QFETCH(QString, arquivo);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The target returns an empty string on success; any other text becomes the failure message.
    const QString erro = alvos[alvo].second(reinterpret_cast<const uint8_t *>(b.constData()), size_t(b.size()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

#ifdef Q_OS_WIN
// No alarm signal on Windows: a thread waits out the time unless the guard
// ends first.
struct Vigia::Relogio {
    std::mutex mutex;
    std::condition_variable fim;
    bool terminou = false;
    std::thread thread;
};
#else
struct Vigia::Relogio {};
#endif

#ifdef Q_OS_UNIX
namespace {
// Only write and _exit are used, since both may be called from a signal handler; exit status 3.
void tempoEsgotado(int)
{
    static const char msg[] = "Vigia: the test took too long (blocked?), process ended\n";
    (void)!::write(2, msg, sizeof msg - 1);
    ::_exit(3);
}
}
#endif

// Ends the process after segundos seconds unless destroyed first. On Windows the thread waits with
// a predicate, so a spurious wake-up does not end the wait early and a notify sent before the wait
// is not lost.
Vigia::Vigia(unsigned segundos)
{
#ifdef Q_OS_UNIX
    ::signal(SIGALRM, tempoEsgotado);
    ::alarm(segundos);
#elif defined(Q_OS_WIN)
    m_relogio = std::make_unique<Relogio>();
    Relogio *r = m_relogio.get();
    r->thread = std::thread([r, segundos] {
        std::unique_lock<std::mutex> trava(r->mutex);
        if (!r->fim.wait_for(trava, std::chrono::seconds(segundos), [r] { return r->terminou; })) {
            std::fputs("Vigia: the test took too long (blocked?), process ended\n", stderr);
            std::fflush(stderr);
            std::_Exit(3);
        }
    });
#endif
#if defined(Q_OS_LINUX) && !defined(TABREL_ASAN)
    // Address space in use now, from /proc/self/statm (pages).
    QFile statm(QStringLiteral("/proc/self/statm"));
    rlimit antes{};
    if (statm.open(QIODevice::ReadOnly) && ::getrlimit(RLIMIT_AS, &antes) == 0) {
        // The first statm field is the total program size in pages; for example, 51200 pages of
        // 4096 bytes is 200 MiB in use, which gives a cap of 1224 MiB.
        const unsigned long long usado =
            statm.readAll().split(' ').value(0).toULongLong() * (unsigned long long)::sysconf(_SC_PAGESIZE);
        const unsigned long long teto = usado + (1ULL << 30);
        // Only ever tightens the limit: an existing limit below the cap stays, and a read of zero
        // leaves the limit alone.
        if (usado > 0 && (antes.rlim_cur == RLIM_INFINITY || antes.rlim_cur > teto)) {
            rlimit novo = antes;
            novo.rlim_cur = teto;
            if (::setrlimit(RLIMIT_AS, &novo) == 0) {
                // Both limits are kept so the destructor can restore them exactly.
                m_limitou = true;
                m_limiteAntes[0] = antes.rlim_cur;
                m_limiteAntes[1] = antes.rlim_max;
            }
        }
    }
#endif
}

// On Windows the flag is set under the mutex, so the waiting thread cannot miss it. The thread is
// joined before m_relogio is freed, because it uses the Relogio.
Vigia::~Vigia()
{
#ifdef Q_OS_UNIX
    ::alarm(0);
    ::signal(SIGALRM, SIG_DFL);
#elif defined(Q_OS_WIN)
    {
        std::lock_guard<std::mutex> trava(m_relogio->mutex);
        m_relogio->terminou = true;
    }
    m_relogio->fim.notify_one();
    m_relogio->thread.join();
#endif
#ifdef Q_OS_LINUX
    if (m_limitou) {
        rlimit antes{};
        antes.rlim_cur = m_limiteAntes[0];
        antes.rlim_max = m_limiteAntes[1];
        ::setrlimit(RLIMIT_AS, &antes);
    }
#endif
}

namespace Modal {
namespace {
struct Passo {
    Predicado p;
    Acao a;
};
// Steps are answered strictly in queue order; a modal window that does not match the front step is
// left waiting.
std::deque<Passo> g_passos;
bool g_coletar = false;
QStringList g_vistas;
QPointer<QTimer> g_timer;
QPointer<QWidget> g_ultimo;

bool ehMensagem(QWidget *w) { return w && w->inherits("TfrmMensagem"); }

void pressionar(QWidget *w, const char *nome)
{
    if (auto *b = w->findChild<QAbstractButton *>(QLatin1String(nome)))
        b->click();
}

// Runs on each timer tick and looks only at the visible active modal window. While steps are
// queued, collection is off.
void tique()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w || !w->isVisible())
        return;
    if (!g_passos.empty()) {
        // g_ultimo keeps a window from being answered twice while it is still closing.
        if (w == g_ultimo)
            return; // the dialog already answered is still closing
        if (g_passos.front().p(w)) {
            Passo passo = g_passos.front();
            g_passos.pop_front();
            g_ultimo = w;
            // Queued, so that an answer which opens the next modal window
            // does not run inside this timer's own handler (Qt does not
            // re-enter a timer while its handler runs).
            QPointer<QWidget> alvo(w);
            QMetaObject::invokeMethod(
                qApp, [passo, alvo] { if (alvo) passo.a(alvo); }, Qt::QueuedConnection);
        }
        return;
    }
    // Collection presses OK on each new message window and records it as "title|text".
    if (g_coletar && ehMensagem(w) && w != g_ultimo) {
        g_ultimo = w;
        auto *lbl = w->findChild<QLabel *>(QStringLiteral("lblMens"));
        g_vistas << w->windowTitle() + QLatin1Char('|') + (lbl ? lbl->text() : QString());
        QPointer<QWidget> alvo(w);
        QMetaObject::invokeMethod(
            qApp, [alvo] { if (alvo) pressionar(alvo, "btnOk"); }, Qt::QueuedConnection);
    }
}

// The timer is created once and parented to qApp. The QPointer becomes null if it is destroyed, so
// the next call makes a new one.
void garantirTimer()
{
    if (g_timer)
        return;
    g_timer = new QTimer(qApp);
    g_timer->setInterval(10);
    QObject::connect(g_timer, &QTimer::timeout, tique);
    g_timer->start();
}
}

void quando(Predicado p, Acao a)
{
    garantirTimer();
    g_passos.push_back({std::move(p), std::move(a)});
}

// resposta 1 presses OK and any other value presses Cancel. The pointers are copied into the step
// and must stay valid until the message appears.
void responderMensagem(int resposta, QString *titulo, QString *texto)
{
    quando(ehMensagem, [=](QWidget *w) {
        if (titulo)
            *titulo = w->windowTitle();
        if (texto) {
            auto *lbl = w->findChild<QLabel *>(QStringLiteral("lblMens"));
            *texto = lbl ? lbl->text() : QString();
        }
        pressionar(w, resposta == 1 ? "btnOk" : "btnCanc");
    });
}

// Compares the exact class name, so subclasses do not match.
void quandoClasse(const char *nomeClasse, Acao a)
{
    const QByteArray nome(nomeClasse);
    quando([nome](QWidget *w) { return nome == w->metaObject()->className(); }, std::move(a));
}

bool concluido() { return g_passos.empty(); }

// Returns how many steps were still waiting when they were dropped.
int descartar()
{
    const int n = int(g_passos.size());
    g_passos.clear();
    return n;
}

void coletarMensagens(bool ligado)
{
    garantirTimer();
    g_coletar = ligado;
}

// Returns the messages seen since the last call and starts a fresh list.
QStringList mensagensVistas()
{
    QStringList v = g_vistas;
    g_vistas.clear();
    return v;
}
}
