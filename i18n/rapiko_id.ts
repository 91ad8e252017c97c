<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID">
<context>
    <name>AccountAuthDialog</name>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>Alamat email</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kata sandi</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Tampilkan kata sandi</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Sembunyikan kata sandi</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Ulangi kata sandi</translation>
    </message>
    <message>
        <source>Open the outbox</source>
        <translation>Buka kotak keluar</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Lupa kata sandi?</translation>
    </message>
    <message>
        <source>New to Rapiko File?</source>
        <translation>Belum punya akun?</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>Daftar</translation>
    </message>
    <message>
        <source>Resend confirmation email</source>
        <translation>Kirim ulang email konfirmasi</translation>
    </message>
    <message>
        <source>Back to sign in</source>
        <translation>Kembali ke masuk</translation>
    </message>
    <message>
        <source>No browser could open the outbox. Copy its address and open it in a browser: %1</source>
        <translation>Tidak ada peramban yang dapat membuka kotak keluar. Salin alamatnya lalu buka di peramban: %1</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Salin alamat</translation>
    </message>
</context>
<context>
    <name>AccountFailure</name>
    <message>
        <source>Cannot reach the account service at %1</source>
        <translation>Tidak dapat menghubungi layanan akun di %1</translation>
    </message>
    <message>
        <source>Another program holds %1, so the local account service cannot start. Close that program and try again.</source>
        <translation>Program lain memakai %1, jadi layanan akun lokal tidak dapat dimulai. Tutup program itu lalu coba lagi.</translation>
    </message>
    <message>
        <source>The local account service is not answering</source>
        <translation>Layanan akun lokal tidak menjawab</translation>
    </message>
</context>
<context>
    <name>AccountPanel</name>
    <message>
        <source>Account settings</source>
        <translation>Pengaturan akun</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Ubah kata sandi</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Keluar</translation>
    </message>
    <message>
        <source>Email</source>
        <extracomment>The same word in both languages.</extracomment>
        <translation>Email</translation>
    </message>
</context>
<context>
    <name>AccountService</name>
    <message>
        <source>Invalid login credentials</source>
        <translation>Email atau kata sandi salah.</translation>
    </message>
    <message>
        <source>Email not confirmed</source>
        <translation>Email belum dikonfirmasi.</translation>
    </message>
    <message>
        <source>User already registered</source>
        <translation>Email ini sudah terdaftar.</translation>
    </message>
    <message>
        <source>Email address already registered by another user</source>
        <translation>Alamat email sudah dipakai pengguna lain.</translation>
    </message>
    <message>
        <source>Password is too weak</source>
        <translation>Kata sandi terlalu lemah.</translation>
    </message>
    <message>
        <source>New password should be different from the old password.</source>
        <translation>Kata sandi baru harus berbeda dari kata sandi lama.</translation>
    </message>
    <message>
        <source>Email address is invalid</source>
        <translation>Alamat email tidak valid.</translation>
    </message>
    <message>
        <source>Email address not authorized</source>
        <translation>Alamat email tidak diizinkan.</translation>
    </message>
    <message>
        <source>The service did not accept the details given</source>
        <translation>Layanan akun tidak menerima data yang diberikan.</translation>
    </message>
    <message>
        <source>Signups not allowed for this instance</source>
        <translation>Pendaftaran akun baru sedang ditutup.</translation>
    </message>
    <message>
        <source>Email logins are disabled</source>
        <translation>Masuk dengan email sedang dinonaktifkan.</translation>
    </message>
    <message>
        <source>Email rate limit exceeded</source>
        <translation>Terlalu banyak email dikirim. Coba lagi nanti.</translation>
    </message>
    <message>
        <source>Request rate limit reached</source>
        <translation>Terlalu banyak permintaan. Coba lagi nanti.</translation>
    </message>
    <message>
        <source>User is banned</source>
        <translation>Akun ini diblokir.</translation>
    </message>
    <message>
        <source>User not found</source>
        <translation>Akun tidak ditemukan.</translation>
    </message>
    <message>
        <source>Session not found. Sign in again.</source>
        <translation>Sesi tidak ditemukan. Masuk lagi.</translation>
    </message>
    <message>
        <source>Session expired. Sign in again.</source>
        <translation>Sesi sudah berakhir. Masuk lagi.</translation>
    </message>
    <message>
        <source>Email link is invalid or has expired</source>
        <translation>Tautan email tidak valid atau sudah kedaluwarsa.</translation>
    </message>
    <message>
        <source>Auth session missing!</source>
        <translation>Belum ada sesi akun. Masuk dahulu.</translation>
    </message>
    <message>
        <source>Code verifier could not be found on this device</source>
        <translation>Kode verifikasi tautan tidak ada di perangkat ini.</translation>
    </message>
    <message>
        <source>No session defined in URL</source>
        <translation>Tautan ini tidak memuat sesi.</translation>
    </message>
</context>
<context>
    <name>Rapiko::AccountAuthDialogState</name>
    <message>
        <source>Welcome back</source>
        <translation>Selamat datang kembali</translation>
    </message>
    <message>
        <source>Create your account</source>
        <translation>Buat akun Rapiko File</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Lupa kata sandi?</translation>
    </message>
    <message>
        <source>Set a new password</source>
        <translation>Buat kata sandi baru</translation>
    </message>
    <message>
        <source>Sign in to sync your account settings.</source>
        <translation>Masuk untuk menyinkronkan pengaturan akun.</translation>
    </message>
    <message>
        <source>Create an account to save your settings.</source>
        <translation>Buat akun untuk menyimpan pengaturanmu.</translation>
    </message>
    <message>
        <source>We will email you a password reset link.</source>
        <translation>Kami akan mengirim tautan pemulihan ke emailmu.</translation>
    </message>
    <message>
        <source>Choose a new password for your account.</source>
        <translation>Pilih kata sandi baru untuk akunmu.</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Masuk</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>Buat akun</translation>
    </message>
    <message>
        <source>Send reset link</source>
        <translation>Kirim tautan</translation>
    </message>
    <message>
        <source>Save password</source>
        <translation>Simpan kata sandi</translation>
    </message>
    <message>
        <source>Enter a valid email.</source>
        <translation>Masukkan email yang valid.</translation>
    </message>
    <message>
        <source>Enter your password.</source>
        <translation>Masukkan kata sandi.</translation>
    </message>
    <message>
        <source>Use at least 8 characters.</source>
        <translation>Gunakan minimal 8 karakter.</translation>
    </message>
    <message>
        <source>Passwords do not match.</source>
        <translation>Kata sandi tidak sama.</translation>
    </message>
    <message>
        <source>Something went wrong. Check your connection and try again.</source>
        <translation>Terjadi kendala. Periksa koneksi lalu coba lagi.</translation>
    </message>
    <message>
        <source>Account created. Check your email to confirm, then sign in.</source>
        <translation>Akun dibuat. Periksa email untuk konfirmasi, lalu masuk.</translation>
    </message>
    <message>
        <source>Account created. No email leaves this computer: the confirmation link is in the local account service&apos;s outbox.</source>
        <translation>Akun dibuat. Tidak ada email yang keluar dari komputer ini: tautan konfirmasi ada di kotak keluar layanan akun lokal.</translation>
    </message>
    <message>
        <source>If the email is registered, a reset link will be sent shortly.</source>
        <translation>Jika email terdaftar, tautan pemulihan akan segera dikirim.</translation>
    </message>
    <message>
        <source>No email leaves this computer: if the email is registered, the reset link is in the local account service&apos;s outbox.</source>
        <translation>Tidak ada email yang keluar dari komputer ini: jika email terdaftar, tautan pemulihan ada di kotak keluar layanan akun lokal.</translation>
    </message>
    <message>
        <source>Enter a valid email first.</source>
        <translation>Masukkan email yang valid dahulu.</translation>
    </message>
    <message>
        <source>Email could not be sent. Please try again later.</source>
        <translation>Email belum dapat dikirim. Coba lagi nanti.</translation>
    </message>
    <message>
        <source>If the account is unconfirmed, a new email will be sent.</source>
        <translation>Jika akun belum dikonfirmasi, email baru akan dikirim.</translation>
    </message>
    <message>
        <source>If the account is unconfirmed, a new link is in the local account service&apos;s outbox.</source>
        <translation>Jika akun belum dikonfirmasi, tautan baru ada di kotak keluar layanan akun lokal.</translation>
    </message>
</context>
<context>
    <name>Rapiko::AccountPanelState</name>
    <message>
        <source>Session kept in a file, not in a keyring</source>
        <translation>Sesi disimpan di berkas, bukan di gantungan kunci</translation>
    </message>
</context>
<context>
    <name>Rapiko::FileSelection</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n berkas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n dipilih</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not shown</source>
        <translation>
            <numerusform>%n tidak tampil</numerusform>
        </translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Bersihkan pilihan</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Pilih semua</translation>
    </message>
    <message numerus="yes">
        <source>Also cleared: %n ticked file(s) not shown</source>
        <translation>
            <numerusform>Juga dibersihkan: %n berkas terpilih yang tidak tampil</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Rapiko::HomeAccount</name>
    <message>
        <source>You are signed out.</source>
        <translation>Kamu sudah keluar.</translation>
    </message>
    <message>
        <source>A password reset link was sent to your email.</source>
        <translation>Tautan ubah kata sandi dikirim ke email kamu.</translation>
    </message>
    <message>
        <source>The password reset link is in the local account service&apos;s outbox: %1</source>
        <translation>Tautan ubah kata sandi ada di kotak keluar layanan akun lokal: %1</translation>
    </message>
    <message>
        <source>Account error: %1</source>
        <translation>Gagal mengakses akun: %1</translation>
    </message>
</context>
<context>
    <name>Rapiko::LinkProblemNotice</name>
    <message>
        <source>This link cannot be used here: it was asked for on another device, or a newer request replaced it. Ask for a new link.</source>
        <translation>Tautan ini tidak dapat dipakai di sini: tautan itu diminta di perangkat lain atau sudah diganti permintaan yang lebih baru. Minta tautan baru.</translation>
    </message>
    <message>
        <source>This link is incomplete. Open the link from the email again.</source>
        <translation>Tautan ini tidak lengkap. Buka lagi tautan dari email.</translation>
    </message>
    <message>
        <source>The link cannot be used: %1</source>
        <translation>Tautan tidak dapat dipakai: %1</translation>
    </message>
    <message>
        <source>The link could not be used. Check your connection and try again.</source>
        <translation>Tautan belum dapat dipakai. Periksa koneksi lalu coba lagi.</translation>
    </message>
    <message>
        <source>The language was not saved to your account: %1</source>
        <translation>Bahasa tidak tersimpan di akun: %1</translation>
    </message>
    <message>
        <source>The language is not saved to your account yet; it will be tried again.</source>
        <translation>Bahasa belum tersimpan di akun; akan dicoba lagi.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A reason that is a sentence, then that the language will be saved later.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <extracomment>A reason without its full stop, then that the language will be saved later.</extracomment>
        <translation>%1. %2</translation>
    </message>
</context>
<context>
    <name>Rapiko::NameSearch</name>
    <message>
        <source>Photos</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Semua</translation>
    </message>
    <message>
        <source>All formats</source>
        <translation>Semua format</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Memuat</translation>
    </message>
    <message>
        <source>Exact</source>
        <translation>Persis</translation>
    </message>
    <message numerus="yes">
        <source>%n file name(s)? Find them</source>
        <translation>
            <numerusform>%n nama file? Temukan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Use %n suggested name(s)</source>
        <translation>
            <numerusform>Pakai %n nama yang disarankan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>+%n nama lagi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) found</source>
        <translation>
            <numerusform>%n file ditemukan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file name(s) not found</source>
        <translation>
            <numerusform>%n nama file tidak ditemukan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already moved</source>
        <translation>
            <numerusform>%n sudah dipindahkan</numerusform>
        </translation>
    </message>
    <message>
        <source>Names not found: </source>
        <translation>Nama tidak ditemukan: </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) hidden by the format filter</source>
        <translation>
            <numerusform>%n berkas tersembunyi oleh filter format</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Read as %n file name(s)</source>
        <translation>
            <numerusform>Dibaca sebagai %n nama file</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Rapiko::RapikoAuthGateState</name>
    <message>
        <source>Password updated.</source>
        <translation>Kata sandi berhasil diperbarui.</translation>
    </message>
</context>
<context>
    <name>Rapiko::SourceFolder</name>
    <message>
        <source>Choose a source folder</source>
        <translation>Pilih folder sumber</translation>
    </message>
    <message>
        <source>Folder not found.</source>
        <translation>Folder tidak ditemukan.</translation>
    </message>
    <message>
        <source>Could not open folder: %1</source>
        <translation>Tidak dapat membuka folder: %1</translation>
    </message>
</context>
<context>
    <name>RapikoAuthGate</name>
    <message>
        <source>Organize all your files with ease.</source>
        <translation>Atur semua berkas dengan mudah.</translation>
    </message>
    <message>
        <source>Sign in or create an account to continue.</source>
        <translation>Masuk atau buat akun untuk melanjutkan ke aplikasi.</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Masuk</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Buat akun baru</translation>
    </message>
</context>
<context>
    <name>RapikoFolderDialog</name>
    <message>
        <source>Parent folder</source>
        <translation>Folder induk</translation>
    </message>
    <message>
        <source>Home folder</source>
        <translation>Folder rumah</translation>
    </message>
    <message>
        <source>Sub-folders</source>
        <translation>Subfolder</translation>
    </message>
    <message>
        <source>This folder cannot be read.</source>
        <translation>Folder ini tidak dapat dibaca.</translation>
    </message>
    <message>
        <source>No sub-folders.</source>
        <translation>Tidak ada subfolder.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Buka</translation>
    </message>
</context>
<context>
    <name>RapikoSearchPanel</name>
    <message>
        <source>Pasted file names</source>
        <translation>Nama file yang ditempel</translation>
    </message>
    <message>
        <source>Find: %1</source>
        <translation>Temukan: %1</translation>
    </message>
    <message>
        <source>Search or paste a list of file names…</source>
        <translation>Cari atau paste daftar nama file…</translation>
    </message>
</context>
<context>
    <name>RapikoSearchSummary</name>
    <message>
        <source>Copy names not found</source>
        <translation>Salin nama yang tidak ditemukan</translation>
    </message>
    <message>
        <source>Copy found file names</source>
        <translation>Salin nama file yang ditemukan</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Tampilkan</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Batalkan</translation>
    </message>
</context>
<context>
    <name>RapikoSettingsButtons</name>
    <message>
        <source>EN</source>
        <extracomment>The code of the language the interface is in, on the button that switches to the other one.</extracomment>
        <translation>ID</translation>
    </message>
    <message>
        <source>Toggle theme</source>
        <translation>Ganti tema</translation>
    </message>
</context>
<context>
    <name>RapikoTitleBar</name>
    <message>
        <source>Organize files with ease</source>
        <translation>Atur file dengan mudah</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Akun</translation>
    </message>
</context>
<context>
    <name>RapikoWelcomeView</name>
    <message>
        <source>All files, beautifully organized.</source>
        <translation>Semua berkas, lebih tertata.</translation>
    </message>
    <message>
        <source>Choose a folder to organize photos and documents.</source>
        <translation>Pilih folder untuk mulai merapikan foto dan dokumen.</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <translation>Pilih Folder</translation>
    </message>
</context>
<context>
    <name>RapikoWorkspaceView</name>
    <message>
        <source>New folder name</source>
        <translation>Nama folder tujuan</translation>
    </message>
    <message>
        <source>Regular rows</source>
        <translation>Baris biasa</translation>
    </message>
    <message>
        <source>Compact rows</source>
        <translation>Baris rapat</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ganti</translation>
    </message>
    <message>
        <source>No matching files.</source>
        <translation>Tidak ada berkas yang cocok.</translation>
    </message>
    <message>
        <source>Show failed</source>
        <translation>Lihat yang gagal</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Urungkan</translation>
    </message>
</context>
</TS>
