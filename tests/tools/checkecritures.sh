#!/usr/bin/env bash
# Fails on any place of core/, gui/ or app/ that writes a file by its name
# other than through the one writer of core/platform (FichierAtomique and the
# functions over it in textfile.h), which writes a new file beside the name
# and renames it over whatever stands there, never through a link. A library
# that writes only by name is given that writer's temporary file; the few
# places that do so are listed below with the form they may use.
# Usage: checkecritures.sh SOURCE_ROOT
# Each finding is printed as "file:line: what"; the exit status is 1 when
# there is any, 0 otherwise.
set -uo pipefail
racine=${1:?source root}
cd "$racine" || exit 2
[ -d core ] || [ -d gui ] || [ -d app ] || { echo "$racine: no core/, gui/ or app/ folder"; exit 2; }

exec perl -e '
use strict;
use warnings;

# name => [pattern, files allowed to use it (reviewed), what it is]
my @regles = (
  ["QSaveFile", qr/\bQSaveFile\b/, [],
   "QSaveFile follows a link at its name"],
  ["ouverture", qr/(\w+)\s*(?:\.|->)\s*open\s*\((?=[^;]*\b(?:WriteOnly|ReadWrite|Append|Truncate)\b)/,
   # The download, as above; the extraction of an archive makes each file
   # new (NewOnly: never through a link) in a folder of its own, renamed
   # into place whole.
   ["core/foundation/misajour.cpp", "core/platform/archivezip.cpp"],
   "a file opened for writing by its name"],
  ["image", qr/\.\s*save\s*\(\s*(?!&|\)|\s*\))/, [],
   "a picture saved by its name"],
  ["imprimante", qr/\bsetOutputFileName\s*\(/,
   # The printer is given the writer temporary file, renamed at the job end.
   ["gui/docwindow/imprimante.cpp"],
   "a printer that writes a file by its name"],
  ["pdf", qr/\bnew\s+QPdfWriter\b|\bQPdfWriter\s*>\s*\(|\bQPdfWriter\s+\w+\s*[({]/,
   # Given a device, the writer temporary file.
   ["gui/docwindow/exportpdf.cpp"],
   "QPdfWriter (by name, it writes through a link)"],
  ["qpdf", qr/\bQPDFWriter\s+\w+\s*\(\s*\w+\s*,|\bsetOutputFilename\s*\(/, [],
   "qpdf writing a file by its name"],
  ["svg", qr/\bsetFileName\s*\(/, [],
   "QSvgGenerator writing a file by its name"],
  ["imagewriter", qr/\bQImageWriter\b/, [],
   "QImageWriter"],
  ["tableur", qr/\bworkbook_new(?:_opt)?\s*\(/,
   ["core/foundation/exporttableur.cpp"],
   "libxlsxwriter writing a file by its name"],
  ["zip", qr/\bzip_open\s*\((?=[^;]*ZIP_(?:CREATE|TRUNCATE|EXCL))/,
   ["core/platform/archivezip.cpp"],
   "libzip writing an archive by its name"],
  ["qsettings", qr/\bnew\s+QSettings\b|\bQSettings\s+\w+\s*[({][^)}]/,
   # Reads the bar layout; writes it only into the writer temporary file.
   ["gui/shell/mdibarres.cpp"],
   "QSettings writes its file by name"],
  ["copie", qr/\bQFile\s*::\s*(?:copy|rename)\s*\(|\bstd::filesystem::(?:copy|copy_file|rename)\b/, [],
   "QFile copy or rename (its copy writes through a link to nothing)"],
  ["c", qr/\bstd::(?:o|)fstream\b|\bofstream\b|\bf(?:re)?open\s*\(|\bcreat\s*\(|\bO_(?:WRONLY|RDWR|CREAT|APPEND|TRUNC)\b|\bmkstemp\w*\s*\(/,
   # The writer itself; the lock files, made O_CREAT|O_EXCL|O_NOFOLLOW; the
   # held folders, whose files are made new (O_EXCL|O_NOFOLLOW) through the
   # folder descriptor and renamed into place, and the archive extraction
   # into such a folder. The simulator launcher (no Qt) makes its files new
   # (O_EXCL|O_NOFOLLOW) through the run folder descriptor, its end renamed
   # into place whole, and the display authority copy into the run home the
   # same way (boitesimulateur); the simulator tmpfile() is made new in the
   # run tmp folder and removed at once (temporairessimulateur); the one
   # display cookie of the box is written new (O_EXCL|O_NOFOLLOW) through the
   # run home descriptor, the output of the nested display goes to /dev/null
   # (affichageboite).
   ["core/platform/fichieratomique.cpp", "core/platform/lockfile.cpp", "core/platform/dossiertenu.cpp",
    "core/platform/archivezip.cpp", "app/lanceursimulateur.cpp", "core/platform/boitesimulateur.cpp",
    "core/platform/temporairessimulateur.cpp", "core/platform/affichageboite.cpp"],
   "a file opened for writing by the C library or the system"],
);

my @fichiers;
my @pile = grep { -d } qw(core gui app);
while (my $d = shift @pile) {
  opendir(my $h, $d) or next;
  for my $e (sort readdir $h) {
    next if $e eq "." || $e eq "..";
    my $c = "$d/$e";
    if (-d $c && !-l $c) { push @pile, $c; next; }
    push @fichiers, $c if $e =~ /\.(?:cpp|h|hpp|cc|cxx|c)$/;
  }
  closedir $h;
}

my $fautes = 0;
for my $f (sort @fichiers) {
  open(my $h, "<", $f) or next;
  my @lignes = <$h>;
  close $h;
  my $texte = join("", @lignes);
  # The in-memory devices of the file: opening one for writing writes no file.
  my %memoire = map { $_ => 1 } ($texte =~ /\bQBuffer\s+(\w+)/g);
  my $svg = $texte =~ /\bQSvgGenerator\b/;
  my $enCommentaire = 0;
  for my $i (0 .. $#lignes) {
    my $l = $lignes[$i];
    # Comments and string contents say nothing of what the code does.
    if ($enCommentaire) {
      if ($l =~ s{^.*?\*/}{}) { $enCommentaire = 0; } else { next; }
    }
    $l =~ s{/\*.*?\*/}{}g;
    if ($l =~ s{/\*.*$}{}) { $enCommentaire = 1; }
    $l =~ s{"(?:[^"\\]|\\.)*"}{""}g;
    $l =~ s{//.*$}{};
    for my $r (@regles) {
      my ($nom, $motif, $permis, $quoi) = @$r;
      next unless $l =~ $motif;
      next if $nom eq "ouverture" && defined $1 && $memoire{$1};
      # A QFile or a library named for reading; only an SVG generator writes.
      next if $nom eq "svg" && !$svg;
      next if grep { $_ eq $f } @$permis;
      printf "%s:%d: %s\n", $f, $i + 1, $quoi;
      $fautes++;
    }
  }
}
if ($fautes) {
  print "$fautes place(s) write a file outside the atomic writer of core/platform/textfile.h\n";
  exit 1;
}
exit 0;
'
