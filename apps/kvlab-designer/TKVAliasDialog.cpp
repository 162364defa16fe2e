#include "TKVAliasDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TKVAliasDialog::TKVAliasDialog(QWidget* Parent) : QDialog(Parent)
{
    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    CBoxKind = new QComboBox(this);
    CBoxKind->setObjectName(QStringLiteral("CBoxKind"));
    CBoxKind->addItems({QString(), QString(), QString()});
    EdLocation = new QLineEdit(this);
    EdLocation->setObjectName(QStringLiteral("EdLocation"));
    EdLocation->setMinimumWidth(320);
    BtnBrowse = new QPushButton(this);
    BtnBrowse->setObjectName(QStringLiteral("BtnBrowse"));
    LabStatus = new QLabel(this);
    LabStatus->setObjectName(QStringLiteral("LabStatus"));
    LabStatus->setWordWrap(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    LabName = new QLabel(this);
    LabKind = new QLabel(this);
    LabLocation = new QLabel(this);

    auto* location = new QHBoxLayout;
    location->addWidget(EdLocation, 1);
    location->addWidget(BtnBrowse);
    auto* form = new QFormLayout;
    form->addRow(LabName, EdName);
    form->addRow(LabKind, CBoxKind);
    form->addRow(LabLocation, location);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(LabStatus);
    layout->addWidget(Buttons);

    connect(Buttons, &QDialogButtonBox::accepted, this, &TKVAliasDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TKVAliasDialog::reject);
    connect(BtnBrowse, &QPushButton::clicked, this, &TKVAliasDialog::Browse);
    connect(CBoxKind, &QComboBox::currentIndexChanged, this, &TKVAliasDialog::KindChanged);
    Retranslate();
}

void TKVAliasDialog::Retranslate()
{
    setWindowTitle(tr("Registrar origen de datos"));
    LabName->setText(tr("Nombre (alias):"));
    LabKind->setText(tr("Tipo:"));
    LabLocation->setText(tr("Ubicación:"));
    CBoxKind->setItemText(akSQLite, tr("Archivo SQLite"));
    CBoxKind->setItemText(akCsv, tr("Carpeta de archivos CSV"));
    CBoxKind->setItemText(akPostgreSQL, tr("Servidor PostgreSQL (URL)"));
    BtnBrowse->setText(tr("Examinar…"));
    EdName->setPlaceholderText(tr("por ejemplo: clientes"));
    KindChanged();
}

void TKVAliasDialog::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(Event);
}

void TKVAliasDialog::KindChanged()
{
    const bool url = CBoxKind->currentIndex() == akPostgreSQL;
    BtnBrowse->setEnabled(!url);
    EdLocation->setPlaceholderText(url ? QStringLiteral("postgresql://usuario:clave@servidor:5432/base")
                                       : QString());
}

void TKVAliasDialog::Browse()
{
    QString chosen;
    if (CBoxKind->currentIndex() == akCsv)
        chosen = QFileDialog::getExistingDirectory(this, tr("Carpeta de archivos CSV"), EdLocation->text());
    else
        chosen = QFileDialog::getOpenFileName(this, tr("Archivo SQLite"), EdLocation->text(),
                                              tr("Bases de datos SQLite (*.db *.sqlite *.sqlite3);;Todos (*)"));
    if (!chosen.isEmpty())
        EdLocation->setText(chosen);
}

void TKVAliasDialog::SetEntry(const TKVAliasEntry& Entry)
{
    EdName->setText(Entry.Name);
    EdLocation->setText(Entry.Location);
    int kind = akSQLite;
    if (Entry.Location.contains(QStringLiteral("://")))
        kind = akPostgreSQL;
    else if (QFileInfo(Entry.Location).isDir())
        kind = akCsv;
    CBoxKind->setCurrentIndex(kind);
}

TKVAliasEntry TKVAliasDialog::Entry() const { return {EdName->text().trimmed(), EdLocation->text().trimmed()}; }

void TKVAliasDialog::accept()
{
    const TKVAliasEntry entry = Entry();
    const int kind = CBoxKind->currentIndex();
    const QFileInfo location(entry.Location);
    // The kind chosen must be the kind the location is: a folder given as a
    // SQLite file would otherwise be read as CSV tables without a word.
    QString problem;
    if (entry.Name.isEmpty() || entry.Location.isEmpty())
        problem = TKVHostData::Check(entry);
    else if (kind == akSQLite && !location.isFile())
        problem = tr("No existe el archivo %1.").arg(QDir::toNativeSeparators(entry.Location));
    else if (kind == akCsv && !location.isDir())
        problem = tr("No existe la carpeta %1.").arg(QDir::toNativeSeparators(entry.Location));
    else if (kind == akPostgreSQL && !entry.Location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) &&
             !entry.Location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        problem = tr("Una URL de PostgreSQL empieza por postgresql://");
    else
        problem = TKVHostData::Check(entry);
    if (!problem.isEmpty()) {
        LabStatus->setText(problem);
        return;
    }
    LabStatus->clear();
    QDialog::accept();
}

bool TKVAliasDialog::Edit(TKVAliasEntry& Entry, QWidget* Parent)
{
    TKVAliasDialog dialog(Parent);
    dialog.SetEntry(Entry);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Entry = dialog.Entry();
    return true;
}
