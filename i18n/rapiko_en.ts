<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AccountAuthDialog</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the outbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New to Rapiko File?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resend confirmation email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to sign in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No browser could open the outbox. Copy its address and open it in a browser: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccountFailure</name>
    <message>
        <source>Cannot reach the account service at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds %1, so the local account service cannot start. Close that program and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local account service is not answering</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccountPanel</name>
    <message>
        <source>Account settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <extracomment>The same word in both languages.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccountService</name>
    <message>
        <source>Invalid login credentials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email not confirmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User already registered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email address already registered by another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password is too weak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password should be different from the old password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email address is invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email address not authorized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service did not accept the details given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signups not allowed for this instance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email logins are disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email rate limit exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request rate limit reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User is banned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session not found. Sign in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session expired. Sign in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email link is invalid or has expired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auth session missing!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code verifier could not be found on this device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No session defined in URL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Rapiko::AccountAuthDialogState</name>
    <message>
        <source>Welcome back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create your account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set a new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in to sync your account settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create an account to save your settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We will email you a password reset link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a new password for your account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send reset link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a valid email.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use at least 8 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something went wrong. Check your connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account created. Check your email to confirm, then sign in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account created. No email leaves this computer: the confirmation link is in the local account service&apos;s outbox.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the email is registered, a reset link will be sent shortly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No email leaves this computer: if the email is registered, the reset link is in the local account service&apos;s outbox.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a valid email first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email could not be sent. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the account is unconfirmed, a new email will be sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the account is unconfirmed, a new link is in the local account service&apos;s outbox.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Rapiko::AccountPanelState</name>
    <message>
        <source>Session kept in a file, not in a keyring</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Rapiko::FileSelection</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not shown</source>
        <translation>
            <numerusform>%n not shown</numerusform>
            <numerusform>%n not shown</numerusform>
        </translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Also cleared: %n ticked file(s) not shown</source>
        <translation>
            <numerusform>Also cleared: %n ticked file not shown</numerusform>
            <numerusform>Also cleared: %n ticked files not shown</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Rapiko::HomeAccount</name>
    <message>
        <source>You are signed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A password reset link was sent to your email.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password reset link is in the local account service&apos;s outbox: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account error: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Rapiko::LinkProblemNotice</name>
    <message>
        <source>This link cannot be used here: it was asked for on another device, or a newer request replaced it. Ask for a new link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This link is incomplete. Open the link from the email again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link cannot be used: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link could not be used. Check your connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language was not saved to your account: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language is not saved to your account yet; it will be tried again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A reason that is a sentence, then that the language will be saved later.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. %2</source>
        <extracomment>A reason without its full stop, then that the language will be saved later.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Rapiko::NameSearch</name>
    <message numerus="yes">
        <source>%n file name(s)? Find them</source>
        <translation>
            <numerusform>%n file name? Find it</numerusform>
            <numerusform>%n file names? Find them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Use %n suggested name(s)</source>
        <translation>
            <numerusform>Use %n suggested name</numerusform>
            <numerusform>Use %n suggested names</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>+%n more</numerusform>
            <numerusform>+%n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) found</source>
        <translation>
            <numerusform>%n file found</numerusform>
            <numerusform>%n files found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file name(s) not found</source>
        <translation>
            <numerusform>%n file name not found</numerusform>
            <numerusform>%n file names not found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already moved</source>
        <translation>
            <numerusform>%n already moved</numerusform>
            <numerusform>%n already moved</numerusform>
        </translation>
    </message>
    <message>
        <source>Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names not found: </source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) hidden by the format filter</source>
        <translation>
            <numerusform>%n file hidden by the format filter</numerusform>
            <numerusform>%n files hidden by the format filter</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Read as %n file name(s)</source>
        <translation>
            <numerusform>Read as %n file name</numerusform>
            <numerusform>Read as %n file names</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Rapiko::RapikoAuthGateState</name>
    <message>
        <source>Password updated.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Rapiko::SourceFolder</name>
    <message>
        <source>Choose a source folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RapikoAuthGate</name>
    <message>
        <source>Organize all your files with ease.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in or create an account to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RapikoFolderDialog</name>
    <message>
        <source>Parent folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This folder cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sub-folders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RapikoSearchPanel</name>
    <message>
        <source>Pasted file names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search or paste a list of file names…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RapikoSearchSummary</name>
    <message>
        <source>Copy names not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy found file names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RapikoSettingsButtons</name>
    <message>
        <source>EN</source>
        <extracomment>The code of the language the interface is in, on the button that switches to the other one.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle theme</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RapikoTitleBar</name>
    <message>
        <source>Organize files with ease</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RapikoWelcomeView</name>
    <message>
        <source>All files, beautifully organized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder to organize photos and documents.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RapikoWorkspaceView</name>
    <message>
        <source>New folder name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compact rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No matching files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
